/*
 * Keeps a growing row of modifier windows for one side of a battle and reuses them from refresh to
 * refresh. A refresh calls Set for indices from 0 upwards, then HideFrom for the rest, then
 * Layout. m_Windows and m_Panels run in parallel: the same index gives a window and the panel it
 * was added to.
 */
#include "warviews/CombatModifierIcons.h"

#include "core/StringUtils.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/PositionType.h"

namespace
{
	SPoint PositionOfType(CGuiManager& gui, const std::string& name)
	{
		const auto* type = dynamic_cast<const CPositionType*>(gui.FindType(name));
		return type != nullptr ? type->GetPosition() : SPoint();
	}

	CIcon* ModifierIconOf(const CFixedWindow& window)
	{
		return dynamic_cast<CIcon*>(FindElement(window, "modifier_icon"));
	}
}

CCombatModifierIcons::CCombatModifierIcons(CGuiManager& gui, CScene* parent, bool attacker)
	: m_Gui(gui), m_Parent(parent), m_Attacker(attacker)
{
}

CCombatModifierIcons::~CCombatModifierIcons()
{
	Clear();
}

void CCombatModifierIcons::Set(CFixedWindow& panel, int index, int frame)
{
	// At most one window is made per call, so the indices have to come without gaps. With two
	// windows, index 2 works, but index 5 adds just the third window and shows nothing.
	if (index >= static_cast<int>(m_Windows.size()))
	{
		CFixedWindow* window = m_Gui.CreateWindow("combat_modifier", m_Parent);
		if (window == nullptr)
			return;
		window->Show();
		window->SetScope("CombatView");
		m_Windows.push_back(window);
		m_Panels.push_back(&panel);
		panel.AddChild("modifier_" + IntToString(static_cast<int>(m_Windows.size())), window);
	}
	if (CIcon* icon = GetIcon(index))
	{
		icon->SetFrame(frame);
		// Lifts the hold that HideFrom put on the icon when an earlier refresh had fewer
		// modifiers.
		icon->ReleaseHold();
		icon->Show();
	}
}

void CCombatModifierIcons::HideFrom(int index)
{
	for (int i = index; i < static_cast<int>(m_Windows.size()); ++i)
	{
		if (CIcon* icon = GetIcon(i))
			icon->HideAndHold();
	}
}

void CCombatModifierIcons::Layout(const std::string& prefix)
{
	const SPoint anchor = PositionOfType(m_Gui, prefix + (m_Attacker ? "attacker" : "defender"));
	const SPoint width = PositionOfType(m_Gui, prefix + "width");
	const SPoint step = PositionOfType(m_Gui, prefix + "offset");
	SPoint at = anchor;
	int running = 0;
	for (CFixedWindow* window : m_Windows)
	{
		window->SetPosition(at);
		at.x += step.x;
		running += step.x;
		// With a step of 20 and a width of 60, the sum reaches 60 after the third icon, so the
		// fourth starts a new row at the anchor's x.
		if (running >= width.x)
		{
			at = SPoint{anchor.x, at.y + step.y};
			running = 0;
		}
	}
}

void CCombatModifierIcons::Clear()
{
	for (size_t i = 0; i < m_Windows.size(); ++i)
	{
		// The window leaves its panel before it is released, so the panel keeps no pointer to it.
		// The panels must therefore still exist when this runs, also from the destructor.
		m_Panels[i]->RemoveChild(m_Windows[i]);
		m_Windows[i]->Hide();
		m_Windows[i]->Release();
	}
	m_Windows.clear();
	m_Panels.clear();
}

CIcon* CCombatModifierIcons::GetIcon(int index) const
{
	return index >= 0 && index < static_cast<int>(m_Windows.size()) ? ModifierIconOf(*m_Windows[index]) : nullptr;
}

bool CCombatModifierIcons::Holds(const CGuiObject& element) const
{
	for (size_t i = 0; i < m_Windows.size(); ++i)
	{
		if (GetIcon(static_cast<int>(i)) == &element)
			return true;
	}
	return false;
}
