// The combat modifier icons of one side panel of a battle view: windows of the type "combat_modifier" made as a
// side needs them, kept and reused between refreshes, and laid out in rows from the panel's anchor.
#pragma once

#include <string>
#include <vector>

class CFixedWindow;
class CGuiManager;
class CGuiObject;
class CIcon;
class CScene;

class CCombatModifierIcons
{
public:
	// The icons of the attacker's panel store 1 as their value, the defender's 0.
	CCombatModifierIcons(CGuiManager& gui, CScene* parent, bool attacker);
	~CCombatModifierIcons();
	CCombatModifierIcons(const CCombatModifierIcons&) = delete;
	CCombatModifierIcons& operator=(const CCombatModifierIcons&) = delete;

	// The icon at the index shows the frame, which is also its modifier index; a new index makes a window, added
	// to the panel as "modifier_" and the new count.
	void Set(CFixedWindow& panel, int index, int frame);
	// The icons from the index on are hidden and kept hidden.
	void HideFrom(int index);
	// Places the icons from the anchor by the step, a new row once a row is at least the width wide; the anchor,
	// width and step are the positions of the types prefix + "attacker" (or "defender"), "width" and "offset".
	void Layout(const std::string& prefix);
	// Every window is taken off its panel, hidden and released.
	void Clear();

	const std::vector<CFixedWindow*>& GetWindows() const { return m_Windows; }
	// The "modifier_icon" of the window at the index; null past the end.
	CIcon* GetIcon(int index) const;
	// Whether the element is the "modifier_icon" of one of the icons; its frame is the modifier index.
	bool Holds(const CGuiObject& element) const;

private:
	CGuiManager& m_Gui;
	CScene* m_Parent;
	bool m_Attacker;
	std::vector<CFixedWindow*> m_Windows;
	std::vector<CFixedWindow*> m_Panels;
};
