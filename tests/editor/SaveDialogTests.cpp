// The save dialogs as a user meets them, through the window's peer: a name typed without the
// extension the dialog's filter names is saved with it, and when that file exists the overwrite
// warning names it; cancelling the warning writes nothing.
#include "ControlTestSupport.h"
#include "MainEditorFixture.h"
#include "PeerMouse.h"

#include "ui/SaveFileDialog.h"

namespace velmora::testing
{
TEST (SaveFileDialog, ATypedNameGetsThePatternsExtension)
{
    const auto folder = juce::File ("/tmp/velmora-names");
    const struct
    {
        const char* typed;
        const char* pattern;
        const char* saved;
    } cases[] {
        { "tone", "*.wav", "tone.wav" },
        { "tone.wav", "*.wav", "tone.wav" },
        { "TONE.WAV", "*.wav", "TONE.WAV" },
        { "tone.wav.bak", "*.wav", "tone.wav.bak.wav" },
        { "Bright", "*.velmora", "Bright.velmora" },
        { "a.b", "*.vlmarc", "a.b.vlmarc" },
        { ".vlmarc", "*.vlmarc", ".vlmarc" },
        { "tone", "*", "tone" },
        { "tone", "*.wav;*.aif", "tone" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (SaveFileDialog::withPatternExtension (folder.getChildFile (c.typed), c.pattern), folder.getChildFile (c.saved))
            << c.typed << " under " << c.pattern;
    EXPECT_EQ (SaveFileDialog::withPatternExtension (juce::File(), "*.wav"), juce::File());
}

class SaveDialogTest : public MainEditorFixture
{
protected:
    void SetUp() override
    {
        MainEditorFixture::SetUp();
        openEditor();
        mouse = std::make_unique<PeerMouse> (*wrapper);
        folder = scratch.getChildFile ("saved");
        folder.createDirectory();
    }

    void TearDown() override
    {
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
        pumpMessages (50);
        mouse.reset();
        MainEditorFixture::TearDown();
    }

    VelmoraAudioProcessorEditor& editor() { return wrapper->getEditor(); }

    void clickOn (juce::Component& c)
    {
        const auto centre = wrapper->getLocalPoint (&c, c.getLocalBounds().getCentre().toFloat());
        mouse->move (centre);
        mouse->click (centre);
        pumpMessages (50);
    }

    /** The open file dialog's name field, or null. */
    juce::TextEditor* nameField()
    {
        auto* browser = findIn<juce::FileBrowserComponent> (editor());
        if (browser == nullptr)
            return nullptr;
        for (auto* child : browser->getChildren())
            if (auto* field = dynamic_cast<juce::TextEditor*> (child); field != nullptr && field->isVisible() && ! field->isReadOnly())
                return field;
        return nullptr;
    }

    /** Types name (a full path) into the open dialog's name field and presses Return twice. */
    void answerDialog (const juce::String& name)
    {
        auto* field = nameField();
        ASSERT_NE (field, nullptr) << "no file dialog open";
        clickOn (*field);
        mouse->key ('a', juce::ModifierKeys::commandModifier);
        mouse->type (name);
        // The first Return takes the dialog to the path's folder, leaving the name; the second
        // accepts it.
        mouse->key (juce::KeyPress::returnKey);
        pumpMessages (50);
        mouse->key (juce::KeyPress::returnKey);
        pumpMessages (100);
    }

    /** The open "File already exists" warning, or null. */
    static juce::AlertWindow* warning()
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* box = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i)); box != nullptr && box->isVisible())
                return box;
        return nullptr;
    }

    /** A message box's text (its message label, which screen readers read). */
    static juce::String messageOf (juce::AlertWindow& box)
    {
        juce::String text;
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                text += label->getText();
        return text;
    }

    template <typename Type>
    static Type* findIn (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* c = dynamic_cast<Type*> (child); c != nullptr && c->isVisible())
                return c;
            if (auto* deeper = findIn<Type> (*child))
                return deeper;
        }
        return nullptr;
    }

    std::unique_ptr<PeerMouse> mouse;
    juce::File folder;
};

TEST_F (SaveDialogTest, ExportsAndPresetsAddTheirExtensionAndTheWarningConcernsThatFile)
{
    const struct
    {
        const char* what;
        std::function<void()> open;
        const char* extension;
    } cases[] {
        { "Export (Arc Phase)", [this] { clickOn (editor().arcPhasePanel.getExportButton()); }, ".wav" },
        // (The menu's entry calls this.)
        { "Export bank as one file", [this] { editor().slotSelector.handleWavetableMenuResult (SlotMenus::menuExportBank); }, ".wav" },
        { "Save As (main presets)", [this] { clickOn (editor().saveAsButton); }, ".velmora" },
        { "Save As (Arc Phase presets)", [this] { clickOn (editor().arcPhasePanel.getSaveAsButton()); }, ".vlmarc" },
    };

    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto typed = folder.getChildFile ("take" + juce::String (++n));
        const auto saved = typed.withFileExtension (c.extension);

        // A new name: saved with the extension, nothing under the name as typed.
        c.open();
        answerDialog (typed.getFullPathName());
        EXPECT_EQ (warning(), nullptr);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_FALSE (typed.exists());
        const auto written = saved.getSize();
        EXPECT_GT (written, 0);

        // The same name again: the warning names the file with the extension. Cancelled, the file
        // stays as it was; confirmed, it is written again.
        for (const bool overwrite : { false, true })
        {
            saved.replaceWithText ("keep me");
            c.open();
            answerDialog (typed.getFullPathName());
            auto* box = warning();
            ASSERT_NE (box, nullptr) << "no overwrite warning";
            EXPECT_TRUE (messageOf (*box).contains (saved.getFullPathName())) << messageOf (*box);
            auto* button = findIn<juce::TextButton> (*box);
            for (auto* child : box->getChildren())
                if (auto* b = dynamic_cast<juce::TextButton*> (child); b != nullptr && b->getButtonText() == (overwrite ? "Overwrite" : "Cancel"))
                    button = b;
            ASSERT_NE (button, nullptr);
            button->triggerClick();
            pumpMessages (100);
            EXPECT_EQ (saved.loadFileAsString() == "keep me", ! overwrite);
            EXPECT_EQ (saved.getSize(), overwrite ? written : (juce::int64) 7);
            EXPECT_FALSE (typed.exists());
        }
    }
}
} // namespace velmora::testing
