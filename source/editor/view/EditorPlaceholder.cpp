// PLACEHOLDER: the editor's components land here.
namespace velmora { void editorPlaceholder() {} }
