/*
 * Shows one regiment as a row of the flank designer and turns its three transfer buttons into
 * orders to change flank. Build sets the destinations from the flank the regiment stands in at
 * that time, so a moved regiment needs a new entry, which the designer makes when it refills its
 * lists. Update refreshes the changing values and also passes on a finished rename. The regiment
 * is held by reference and looked up at each use; once it is gone, Update returns false and the
 * designer opens anew.
 */
#include "warviews/FlankDesignerEntry.h"

#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "military/SubUnit.h"
#include "military/SwitchFlankCommand.h"
#include "military/Unit.h"
#include "panels/ViewHelpers.h"
#include "rules/Localise.h"
#include "warviews/FlankDesigner.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	constexpr const char* ENTRY_DETAIL_TARGETS[] = {"type_1", "brigade_pictures", "band_reorg_regiment"};
	// By current flank (centre, left, right, reserves): the destinations of the left, middle and right button.
	constexpr int ENTRY_DESTINATIONS[CUnit::NUM_FLANKS][CFlankDesignerEntry::NUM_TRANSFERS] = {
		{CUnit::FLANK_LEFT, CUnit::FLANK_RESERVES, CUnit::FLANK_RIGHT},
		{CUnit::FLANK_RESERVES, CUnit::FLANK_CENTRE, CUnit::FLANK_RIGHT},
		{CUnit::FLANK_LEFT, CUnit::FLANK_CENTRE, CUnit::FLANK_RESERVES},
		{CUnit::FLANK_LEFT, CUnit::FLANK_CENTRE, CUnit::FLANK_RIGHT}};
	// By destination flank (centre, left, right, reserves).
	constexpr int ENTRY_DESTINATION_FRAMES[CUnit::NUM_FLANKS] = {2, 1, 3, 4};
	// Indexed by the destination flank, in the same order as the frames above.
	constexpr const char* ENTRY_TRANSFER_KEYS[CUnit::NUM_FLANKS] = {"TRANSFER_CENTER", "TRANSFER_LEFT", "TRANSFER_RIGHT",
		"TRANSFER_TO_RESERVE"};

	void ConnectEntryControl(const CFixedWindow& window, const char* name, CGuiEventHandler* callback, bool connect)
	{
		auto* control = dynamic_cast<CGuiControl*>(FindElement(window, name));
		if (control == nullptr)
			return;
		if (connect)
			control->Connect(callback);
		else
			control->Disconnect(callback);
	}
}

CFlankDesignerEntry::CFlankDesignerEntry(CFlankDesigner& designer, const CSubUnit& subUnit)
	: CWindowHandle(designer.GetContext().GetGui(), designer.GetContext().GetGuiParent(), "flank_designer_entry")
	, m_Designer(designer)
	, m_SubUnit(RefToSubUnit(subUnit))
	, m_TransferCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CFlankDesignerEntry::OnTransfer)
	, m_DetailCallback(this, &CFlankDesignerEntry::OnShowDetail)
	, m_NameCallback(this, &CFlankDesignerEntry::OnNameEdited)
{
	Build(subUnit);
}

CFlankDesignerEntry::~CFlankDesignerEntry()
{
	// The window still exists here, as the base class is destroyed after this body. The name box
	// is let go separately because Build connects it outside ConnectControls.
	ConnectControls(false);
	if (m_NameBox != nullptr)
		m_NameBox->GetEditor().Disconnect(&m_NameCallback);
}

CSubUnit* CFlankDesignerEntry::GetSubUnit() const
{
	return FindSubUnit(m_SubUnit);
}

void CFlankDesignerEntry::GetDestinations(int flank, int destinations[NUM_TRANSFERS])
{
	// A flank out of range is treated as the centre. In each row the button that would lead to the
	// regiment's own flank leads to the reserves instead: from the left flank the three buttons
	// mean reserves, centre and right, with frames 4, 2 and 3.
	const int row = flank >= 0 && flank < CUnit::NUM_FLANKS ? flank : CUnit::FLANK_CENTRE;
	std::copy(std::begin(ENTRY_DESTINATIONS[row]), std::end(ENTRY_DESTINATIONS[row]), destinations);
}

int CFlankDesignerEntry::GetDestinationFrame(int flank)
{
	return flank >= 0 && flank < CUnit::NUM_FLANKS ? ENTRY_DESTINATION_FRAMES[flank] : 0;
}

int CFlankDesignerEntry::GetDestination(const std::string& button) const
{
	for (int i = 0; i < NUM_TRANSFERS; ++i)
		if (button == TRANSFER_BUTTONS[i])
			return m_Destinations[i];
	// OnTransfer and GetTooltip both rely on -1 to tell other elements from the transfer buttons.
	return -1;
}

void CFlankDesignerEntry::ConnectControls(bool connect)
{
	const CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	for (const char* name : TRANSFER_BUTTONS)
		ConnectEntryControl(*window, name, &m_TransferCallback, connect);
	for (const char* name : ENTRY_DETAIL_TARGETS)
		ConnectEntryControl(*window, name, &m_DetailCallback, connect);
}

void CFlankDesignerEntry::Build(const CSubUnit& subUnit)
{
	const CUnit* unit = subUnit.GetUnit();
	// Set before the window is checked, so the destinations are valid even for an entry without a
	// window. A regiment without a unit counts as standing in the centre.
	GetDestinations(unit != nullptr ? unit->GetFlankOfSubUnit(&subUnit) : CUnit::FLANK_CENTRE, m_Destinations);
	CFixedWindow* window = GetWindow();
	if (window == nullptr)
		return;
	CViewContext::SetFlagElement(FindElement(*window, "shield"), subUnit.GetCountry().GetIndex());
	m_NameBox = dynamic_cast<CEditBox*>(window->Find(GUI_KIND_EDITBOX, "subunit_name"));
	if (m_NameBox != nullptr)
	{
		ConfigureNameBox(*m_NameBox);
		m_NameBox->GetEditor().SetText(subUnit.GetName());
		m_NameBox->RefreshText();
		// Connected only after SetText, so that filling in the current name cannot be taken for an
		// edit by the player.
		m_NameBox->GetEditor().Connect(&m_NameCallback);
	}
	SetScope("flankdesigner_entry_typeicon");
	SetElementText(FindElement(*window, "flags"), IntToString(static_cast<int>(subUnit.GetCapturedFlags().size())));
	for (int i = 0; i < NUM_TRANSFERS; ++i)
		if (auto* button = dynamic_cast<CGuiButton*>(FindElement(*window, TRANSFER_BUTTONS[i])))
			button->SetFrame(GetDestinationFrame(m_Destinations[i]));
	ConnectControls(true);
	SetSubUnitPicture(FindElement(*window, "brigade_pictures"), subUnit);
}

bool CFlankDesignerEntry::Update()
{
	const CSubUnit* subUnit = GetSubUnit();
	if (subUnit == nullptr)
		return false;
	const CFixedWindow* window = GetWindow();
	// A missing window is no reason to report the regiment as gone, which would make the designer
	// refill.
	if (window == nullptr)
		return true;
	SetIconFrame(FindElement(*window, "morale"), GetPercentFrame(subUnit->GetMorale(), subUnit->GetMaxMorale()));
	const int maximum = subUnit->GetMaxStrengthInt();
	// Multiplied before the integer division, which would otherwise cut almost every share to 0:
	// 750 of 1000 gives 75. A maximum of 0 yields frame 0 instead of a division by zero.
	SetIconFrame(FindElement(*window, "strength"), maximum > 0 ? subUnit->GetStrengthInt() * 100 / maximum : 0);
	SetIconFrame(FindElement(*window, "experience"), subUnit->GetExperienceLevel());
	// The rename waits until the box is no longer active, so it is not sent while the player is
	// still typing; clearing the flag sends each edit once.
	if (m_NameEdited && m_NameBox != nullptr && !m_NameBox->IsActive())
	{
		CommitSubUnitRename(m_Designer.GetContext(), subUnit, m_NameBox);
		m_NameEdited = false;
	}
	SetTypeIconAndCount(*window, "type_1", subUnit->GetType(), subUnit->GetStrengthInt(), "flankdesigner_entry_typeicon");
	return true;
}

void CFlankDesignerEntry::PostSwitchFlankCommand(CFlankDesigner& designer, int flank, const CSubUnit& subUnit)
{
	// The regiment does not move here. The entry stays in its list until the designer's Refresh
	// sees the changed flank sizes.
	designer.GetContext().PostCommand(std::make_unique<CSwitchFlankCommand>(subUnit, flank));
}

void CFlankDesignerEntry::OnTransfer(CGuiObject* button)
{
	const CSubUnit* subUnit = GetSubUnit();
	// The element's name selects the destination stored by Build, so the order matches the frame
	// shown on the button.
	const int flank = button != nullptr ? GetDestination(button->GetTypeName()) : -1;
	if (subUnit != nullptr && flank >= 0)
		PostSwitchFlankCommand(m_Designer, flank, *subUnit);
}

void CFlankDesignerEntry::OnShowDetail()
{
	if (const CSubUnit* subUnit = GetSubUnit())
	{
		m_Designer.GetDetailWindow().ShowSubUnit(*subUnit);
		m_Designer.GetDetailWindow().Show();
	}
}

CTooltipInfo CFlankDesignerEntry::GetTooltip(const CGuiObject& element) const
{
	CTooltipInfo info;
	const std::string name = element.GetTypeName();
	const int destination = GetDestination(name);
	// Handled before the regiment is looked up, since these texts depend only on the destination
	// and still work when the regiment is gone.
	if (destination >= 0)
	{
		info.text = Localise(ENTRY_TRANSFER_KEYS[destination]);
		info.description = Localise("TRANSFER_TO_DELAYED");
		return info;
	}
	const CSubUnit* subUnit = GetSubUnit();
	if (subUnit == nullptr)
		return info;
	if (name == "morale_frame")
		info.text = Localise2("MORALE_FRAME", "VALUE", FixedPointToDisplayString(subUnit->GetMorale(), 1), "MAX",
			FixedPointToDisplayString(subUnit->GetMaxMorale(), 1)) + "\n";
	else if (name == "shield")
		info.text = Localise1("BRIGADE_SHIELD", "WHO", subUnit->GetCountry().GetAdjective());
	else if (name == "experience")
		info.text = GetExperienceText(*subUnit);
	else if (name == "flags" || name == "captured_flags_icon")
		return CSubUnitDetailWindow::GetFlagsTooltip(*subUnit);
	else if (name == "type_1_total" || name == "strength_frame")
		return GetStrengthTooltip(*subUnit);
	else if (name == "type_1" || name == "brigade_pictures")
		info.text = GetSubUnitHeaderText(*subUnit);
	return info;
}

CTooltipInfo CFlankDesignerEntry::GetStrengthTooltip(const CSubUnit& subUnit) const
{
	CTooltipInfo info;
	// Regiments that are not land units get an empty tooltip.
	if (!subUnit.IsLand())
		return info;
	info.text = Localise2("SUBUN_TOTAL_LAND_TT", "CURR", IntToString(subUnit.GetStrength().GetWhole()), "MAX",
		IntToString(subUnit.GetMaxStrengthInt()));
	// The extra line for a broken brigade appears only when no whole point of strength is left.
	if (subUnit.GetStrengthInt() <= 0)
		info.description = Localise("BROKEN_BRIGADE");
	return info;
}
