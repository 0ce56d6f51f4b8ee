#include "warviews/ShipListEntry.h"

#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "military/RenameSubUnitCommand.h"
#include "military/SubUnit.h"
#include "panels/ViewHelpers.h"
#include "rules/SubUnitType.h"
#include "warviews/SingleUnitPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	constexpr const char* SHIP_CLICK_TARGETS[] = {"ship_icon", "experience", "unitpanel_small_bg_navy"};
}

CShipListEntry::CShipListEntry(CSingleUnitPanel& panel, const CSubUnit& ship)
	: CWindowHandle(panel.GetContext().GetGui(), panel.GetContext().GetGuiParent(), "navy_list_entry")
	, m_Panel(panel)
	, m_Ship(RefToSubUnit(ship))
	, m_ClickCallback(this, &CShipListEntry::OnShowDetail)
	, m_NameCallback(this, &CShipListEntry::OnNameEdited)
{
	Build(ship);
}

CShipListEntry::~CShipListEntry()
{
	ForEachClickTarget(false);
	if (m_NameBox != nullptr)
		m_NameBox->GetEditor().Disconnect(&m_NameCallback);
}

void CShipListEntry::ForEachClickTarget(bool connect)
{
	if (GetWindow() == nullptr)
		return;
	for (const char* name : SHIP_CLICK_TARGETS)
		if (auto* control = dynamic_cast<CGuiControl*>(FindElement(*GetWindow(), name)))
		{
			if (connect)
				control->Connect(&m_ClickCallback);
			else
				control->Disconnect(&m_ClickCallback);
		}
}

void CShipListEntry::Build(const CSubUnit& ship)
{
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	SetIconFrame(FindElement(*window, "ship_icon"), GetSubUnitTypeIconFrame(ship.GetType(), false));
	ForEachClickTarget(true);
	CViewContext::SetFlagElement(FindElement(*window, "shield"), ship.GetCountry().GetIndex());
	m_NameBox = dynamic_cast<CEditBox*>(window->Find(GUI_KIND_EDITBOX, "subunit_name"));
	if (m_NameBox != nullptr)
	{
		ConfigureNameBox(*m_NameBox);
		m_NameBox->GetEditor().SetText(ship.GetName());
		m_NameBox->RefreshText();
		m_NameBox->GetEditor().Connect(&m_NameCallback);
	}
	SetScope("SingleUnitPanel");
}

bool CShipListEntry::Refresh()
{
	const CSubUnit* ship = FindSubUnit(m_Ship);
	if (ship == nullptr)
		return false;
	const CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return true;
	for (const char* name : {"transferbutton", "transferbutton2"})
		HideShownChild(*window, name);
	if (m_RenamePending && m_NameBox != nullptr && !m_NameBox->IsActive())
		CommitSubUnitRename();
	SetIconFrame(FindElement(*window, "experience"), ship->GetExperience().GetWhole());
	SetIconFrame(FindElement(*window, "morale"), GetPercentFrame(ship->GetMorale(), ship->GetMaxMorale()));
	SetIconFrame(FindElement(*window, "strength"), GetStrengthPercent(*ship));
	SetElementText(FindElement(*window, "total"), IntToString(GetStrengthPercent(*ship)) + "%");
	return true;
}

void CShipListEntry::CommitSubUnitRename()
{
	const CSubUnit* ship = FindSubUnit(m_Ship);
	if (ship != nullptr && m_NameBox != nullptr)
	{
		const std::string name = TakeNewName(*m_NameBox, ship->GetName());
		if (!name.empty())
			m_Panel.GetContext().PostCommand(std::make_unique<CRenameSubUnitCommand>(*ship, name));
	}
	m_RenamePending = false;
}

void CShipListEntry::OnShowDetail()
{
	if (const CSubUnit* ship = FindSubUnit(m_Ship))
	{
		m_Panel.GetDetailWindow().ShowSubUnit(*ship);
		m_Panel.GetDetailWindow().Show();
	}
}
