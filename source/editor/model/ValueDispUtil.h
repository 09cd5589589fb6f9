#pragma once
// PLACEHOLDER: value-to-text formats of the editor's controls.
