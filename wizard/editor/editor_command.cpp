#include "wizard/editor/editor_command.h"

#include <array>

namespace bv::editor {
namespace {

using C = EditorCommand;
constexpr uint32_t S = kShift, K = kCtrl, A = kAlt;

constexpr std::array<KeyBinding, 50> kTable{{
    {vk::Left, 0, C::Left},           {vk::Left, S, C::ExtendLeft},
    {vk::Right, 0, C::Right},         {vk::Right, S, C::ExtendRight},
    {vk::Up, 0, C::Up},               {vk::Up, S, C::ExtendUp},
    {vk::Down, 0, C::Down},           {vk::Down, S, C::ExtendDown},
    {vk::Home, 0, C::Home},           {vk::Home, S, C::ExtendHome},
    {vk::End, 0, C::End},             {vk::End, S, C::ExtendEnd},
    {vk::Prior, 0, C::PageUp},        {vk::Prior, S, C::ExtendPageUp},
    {vk::Next, 0, C::PageDown},       {vk::Next, S, C::ExtendPageDown},
    {vk::Left, K, C::WordLeft},       {vk::Left, K | S, C::ExtendWordLeft},
    {vk::Right, K, C::WordRight},     {vk::Right, K | S, C::ExtendWordRight},
    {vk::Home, K, C::DocumentStart},  {vk::Home, K | S, C::ExtendDocumentStart},
    {vk::End, K, C::DocumentEnd},     {vk::End, K | S, C::ExtendDocumentEnd},
    {vk::Up, K, C::ScrollUp},         {vk::Down, K, C::ScrollDown},
    {'A', K, C::SelectAll},
    {'C', K, C::Copy},                {vk::Insert, K, C::Copy},
    {'V', K, C::Paste},               {vk::Insert, S, C::Paste},
    {'X', K, C::Cut},                 {vk::Delete, S, C::Cut},
    {vk::Delete, 0, C::DeleteForward},
    {vk::Back, 0, C::DeleteBack},
    {vk::Back, K, C::DeleteWordBack},
    {'Z', K, C::Undo},                {vk::Back, A, C::Undo},
    {'Y', K, C::Redo},                {'Z', K | S, C::Redo},
    {vk::Insert, 0, C::ToggleOverwrite},
    {vk::Tab, 0, C::Tab},
    {vk::Tab, S, C::BackTab},
    {vk::F2, 0, C::F2},               {vk::F2, S, C::ShiftF2},
    {vk::F2, K, C::CtrlF2},           {vk::F2, K | S, C::CtrlShiftF2},
    {'U', K, C::LowerCase},
    {'U', K | S, C::UpperCase},
    {vk::Space, K, C::Complete},
}};

}  // namespace

std::span<const KeyBinding> KeyTable() { return kTable; }

std::optional<EditorCommand> CommandForKey(int32_t key, uint32_t modifiers) {
    for (const KeyBinding& b : kTable)
        if (b.key == key && b.modifiers == modifiers) return b.command;
    return std::nullopt;
}

bool ChangesText(EditorCommand c) {
    switch (c) {
    case C::Paste: case C::DeleteBack: case C::DeleteWordBack: case C::Undo: case C::DeleteForward:
    case C::Cut: case C::Tab: case C::BackTab: case C::Redo: case C::LowerCase: case C::UpperCase:
    case C::Complete:
        return true;
    default:
        return false;
    }
}

}  // namespace bv::editor
