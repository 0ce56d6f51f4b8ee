// Small steps the battle, naval combat and siege views take on the elements of their windows: finding icons by
// name, showing them or hiding them for good, their frames, and the texts of counts.
#pragma once

#include <string>

class CFixedWindow;
class CIcon;

// The icon of that name in the window (any letter case); null when there is none or it is another element.
CIcon* FindBattleIcon(const CFixedWindow& window, const std::string& name);
// Shown (released and shown) or hidden and kept hidden until shown again; nothing without the element.
void ShowBattleElement(const CFixedWindow& window, const std::string& name, bool shown);
// The icon's frame; nothing without the icon.
void SetBattleIconFrame(const CFixedWindow& window, const std::string& name, int frame);
// The element's text; nothing without the element.
void SetBattleText(const CFixedWindow& window, const std::string& name, const std::string& text);
// A count in decimal, or the empty text for 0.
std::string CountOrEmpty(int count);
