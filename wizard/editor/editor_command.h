// The editor's key commands and the key table that maps keys to them. Keys are virtual-key
// numbers (letters as their capitals), so the table is the same on every toolkit; a widget
// translates its own key codes to these.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace bv::editor {

enum class EditorCommand : int32_t {
    SelectAll = 32768,
    Copy = 32769,
    Paste = 32770,
    DeleteBack = 32771,
    DeleteWordBack = 32772,
    Undo = 32773,
    DeleteForward = 32774,
    Cut = 32775,
    Down = 32776,
    ScrollDown = 32777,
    ExtendDown = 32778,
    End = 32779,
    DocumentEnd = 32780,
    ExtendEnd = 32781,
    ExtendDocumentEnd = 32782,
    CtrlShiftF2 = 32783,
    CtrlF2 = 32784,
    F2 = 32785,
    ShiftF2 = 32786,
    // 32787 is not used.
    Home = 32788,
    DocumentStart = 32789,
    ExtendHome = 32790,
    ExtendDocumentStart = 32791,
    ToggleOverwrite = 32792,
    Left = 32793,
    WordLeft = 32794,
    ExtendLeft = 32795,
    ExtendWordLeft = 32796,
    PageDown = 32797,
    ExtendPageDown = 32798,
    PageUp = 32799,
    ExtendPageUp = 32800,
    Right = 32801,
    WordRight = 32802,
    ExtendRight = 32803,
    ExtendWordRight = 32804,
    Tab = 32805,
    BackTab = 32806,
    Up = 32807,
    ScrollUp = 32808,
    ExtendUp = 32809,
    Redo = 32810,
    LowerCase = 32811,
    UpperCase = 32812,
    Complete = 32813,
};

// Virtual-key numbers of the keys the table uses.
namespace vk {
inline constexpr int32_t Back = 8, Tab = 9, Return = 13, Escape = 27, Space = 32, Prior = 33, Next = 34,
                         End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45,
                         Delete = 46, F2 = 113;
}  // namespace vk

// Modifier bits of a key stroke.
inline constexpr uint32_t kShift = 1, kCtrl = 2, kAlt = 4;

struct KeyBinding {
    int32_t key;
    uint32_t modifiers;
    EditorCommand command;
};

// The 50 rows of the key table.
std::span<const KeyBinding> KeyTable();
// The command of a key stroke, none when the table has no row for it.
std::optional<EditorCommand> CommandForKey(int32_t key, uint32_t modifiers);
// True for the commands that change the text (refused while read-only).
bool ChangesText(EditorCommand command);

}  // namespace bv::editor
