/*
 * Drives the window of one selected unit and turns its controls into orders. The view keeps a
 * reference instead of a pointer, and GetUnit resolves it again for each use, so a unit that has
 * vanished shows up as null. SetUnit writes what changes with the unit (name, flag, buttons of its
 * kind), while Refresh writes what changes over time. Clicks reach the handlers through callbacks
 * that BindControls connects and UnbindControls removes, and both need the window that holds the
 * controls. For that reason the destructor and OnReload unbind first and release the window
 * afterwards.
 */
#include "warviews/UnitView.h"

#include "core/StringUtils.h"
#include "dialogs/ViewContext.h"
#include "gui/DeclaredControls.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "gui/GuiType.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/RenameUnitCommand.h"
#include "panels/ViewHelpers.h"
#include "rules/SubUnitTypeCounts.h"
#include "script/ValueText.h"
#include "warviews/LeaderSelectionPanel.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	// The constructor hands the result to the reload listener base; an unknown window type gives
	// an empty file name.
	std::string FileOfUnitPanel(CViewContext& context)
	{
		const CGuiType* type = context.GetGui().FindType("unitpanel");
		return type != nullptr ? type->GetSourceFile() : std::string();
	}
}

// The position in this table matters: callback i in m_Callbacks belongs to entry i here, and
// UnbindControls finds the control by that index. A null right-click entry leaves that event
// without a handler.
const std::vector<CUnitView::SButton>& CUnitView::Buttons()
{
	static const std::vector<SButton> buttons = {
		{"newunitbutton", &CUnitView::OnNewUnit, nullptr},
		{"loadtoshipbutton", &CUnitView::OnLoadClick, nullptr},
		{"disembarkbutton", &CUnitView::OnDisembarkClick, nullptr},
		{"disbandbutton", &CUnitView::OnDisbandClick, nullptr},
		{"remove_unit_from_selection_button", &CUnitView::OnRemoveClick, &CUnitView::OnRightSelect},
		{"select_unit_button", &CUnitView::OnSelectOnly, nullptr},
		{"retreatToFortress", &CUnitView::OnHideToggle, nullptr},
		{"evade_combat", &CUnitView::OnEvadeToggle, nullptr},
		{"marchToSoundOfGuns", &CUnitView::OnMarchToGunsToggle, nullptr},
		{"forcedMarch", &CUnitView::OnForcedMarchToggle, nullptr},
		{"interceptbutton", &CUnitView::OnInterceptToggle, nullptr},
		{"scorchedEarth", &CUnitView::OnScorchEarth, nullptr},
		{"getReplacements", &CUnitView::OnReplacementsToggle, nullptr},
		{"detach_supply_guard_button", &CUnitView::OnDetachSupplyGuard, nullptr},
		{"unitpanel_portrait", &CUnitView::OnPortraitClick, nullptr},
		{"button_embarked", &CUnitView::OnEmbarkedClick, nullptr},
	};
	return buttons;
}

// The base is initialised before the members, so the file name comes from the parameter panels, as
// m_Panels is not bound yet at that point. In the body the window comes first, because SetUnit and
// Refresh write into its elements.
CUnitView::CUnitView(CUnit* unit, CUnitPanels& panels)
	: CFileReloadListener(FileOfUnitPanel(panels.GetContext()))
	, m_Panels(panels)
	, m_NameCallback(this, &CUnitView::OnNameEdited, nullptr, nullptr, &CUnitView::OnNameFocus)
{
	BuildWindow();
	SetUnit(unit);
	Refresh();
}

CUnitView::~CUnitView()
{
	// Must run before UnbindControls, which clears m_NameBox; without the box CommitRename would
	// post nothing and the typed name would be lost.
	if (m_RenamePending)
		CommitRename();
	UnbindControls();
	m_Panels.GetLeaderPanel().CloseFor(this);
	if (m_Window != nullptr)
		m_Window->Release();
}

void CUnitView::BuildWindow()
{
	// When no window can be created, m_Window stays null and the view lives on without controls;
	// the methods that use the window test for that.
	m_Window = m_Panels.GetContext().GetGui().CreateWindow("unitpanel", m_Panels.GetContext().GetGuiParent());
	if (m_Window == nullptr)
		return;
	m_Window->Show();
	BindControls();
}

bool CUnitView::OnReload()
{
	UnbindControls();
	if (m_Window != nullptr)
		m_Window->Release();
	// SetUnit ignores the unit it already holds, so the reference is set aside and emptied first.
	// Otherwise the rebuilt window would get no name, flag or kind buttons. If the unit is gone by
	// now, SetUnit receives null and the view stays without a unit.
	const CObjectRef unit = m_Unit;
	m_Unit = CObjectRef();
	BuildWindow();
	SetUnit(FindUnit(unit));
	return m_Window != nullptr;
}

void CUnitView::BindControls()
{
	m_Callbacks.clear();
	for (const SButton& button : Buttons())
	{
		auto* control = dynamic_cast<CGuiControl*>(Find(button.name));
		auto callback = std::make_unique<CGuiMemberCallback<CUnitView>>(this, button.click, nullptr, nullptr, nullptr,
			nullptr, nullptr, nullptr, button.rightClick);
		if (control != nullptr)
			control->Connect(callback.get());
		// Stored even when the control was not found, so that the indices keep matching Buttons().
		m_Callbacks.push_back(std::move(callback));
	}
	m_NameBox = dynamic_cast<CEditBox*>(Find("army_name"));
	if (m_NameBox != nullptr)
	{
		// The limits are set again at each binding because a rebuilt window brings a new edit box.
		ConfigureNameBox(*m_NameBox);
		m_NameBox->GetEditor().Connect(&m_NameCallback);
	}
}

void CUnitView::UnbindControls()
{
	// Looks the controls up by name in the current window, so it must run while that window still
	// exists. A second call finds an empty list and a null name box and does nothing.
	for (std::size_t i = 0; i < m_Callbacks.size(); ++i)
		if (auto* control = dynamic_cast<CGuiControl*>(Find(Buttons()[i].name)))
			control->Disconnect(m_Callbacks[i].get());
	m_Callbacks.clear();
	if (m_NameBox != nullptr)
		m_NameBox->GetEditor().Disconnect(&m_NameCallback);
	m_NameBox = nullptr;
}

CGuiObject* CUnitView::Find(const std::string& name) const
{
	if (m_Window == nullptr)
		return nullptr;
	if (CGuiObject* element = FindElement(*m_Window, name))
		return element;
	// Elements missing from the main window are looked for in the part that describes the armies
	// aboard, so callers need not know which of the two holds a name.
	const CFixedWindow* embarked = m_Window->GetSubWindow("embarked_unit");
	return embarked != nullptr ? FindElement(*embarked, name) : nullptr;
}

void CUnitView::Enable(const std::string& name, bool enabled) const
{
	SetButtonEnabled(Find(name), enabled);
}

void CUnitView::Show(const std::string& name, bool shown) const
{
	if (m_Window != nullptr)
		ShowChild(*m_Window, name, shown);
}

CUnit* CUnitView::GetUnit() const
{
	return FindUnit(m_Unit);
}

void CUnitView::Post(std::unique_ptr<CCommand> command) const
{
	m_Panels.GetContext().PostCommand(std::move(command));
}

void CUnitView::SetUnit(CUnit* unit)
{
	// Null leaves the previous unit in place. The identity pairs are compared, so a repeated call
	// for the same unit keeps a name being typed.
	if (unit == nullptr || (!m_Unit.IsEmpty() && m_Unit.GetPair() == unit->GetPair()))
		return;
	m_Unit = RefToUnit(*unit);
	if (m_NameBox != nullptr)
	{
		m_NameBox->GetEditor().SetText(unit->GetName());
		m_NameBox->RefreshText();
	}
	m_RenamePending = false;
	if (m_Window == nullptr)
		return;
	CViewContext::SetFlagElement(Find("army_shield"), unit->GetCountry().GetIndex());
	m_Panels.GetLeaderPanel().CloseFor(this);
	ShowKindButtons(*unit);
}

// Runs once per change of unit, from SetUnit; states that vary while the same unit is shown belong
// to ApplyButtonRules.
void CUnitView::ShowKindButtons(const CUnit& unit)
{
	const bool army = unit.IsArmy();
	for (const char* name : {"supply", "supply_frame"})
		Show(name, army);
	for (const char* name : {"disembarkbutton", "marchToSoundOfGuns", "retreatToFortress", "scorchedEarth",
			 "detach_supply_guard_button", "marchToSoundOfGuns_active", "retreatToFortress_active"})
		if (!army)
			Show(name, false);
	Show("loadtoshipbutton", army);
	Show("interceptbutton", !army);
	// ApplyButtonRules sets this element just for units that are not armies, so the mark of an
	// intercepting navy would otherwise stay on when an army follows it.
	if (army)
		Show("interceptbutton_active", false);
}

void CUnitView::Show()
{
	if (m_Window != nullptr && !m_Window->IsVisible())
		m_Window->Show();
}

void CUnitView::Hide()
{
	m_Panels.GetLeaderPanel().CloseFor(this);
	if (m_Window != nullptr && m_Window->IsVisible())
		m_Window->Hide();
}

bool CUnitView::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

void CUnitView::Refresh()
{
	// Comes before the early return, so a new unit being waited for is still noticed when this
	// view's own unit is gone.
	m_Panels.CheckPendingNewUnit();
	const CUnit* unit = GetUnit();
	if (unit == nullptr || m_Window == nullptr)
		return;
	ApplyButtonRules(*unit);
	RefreshFigures(*unit);
	RefreshEmbarked(*unit);
	// An edit counts as finished once the box is no longer active; until then the typed text is
	// left alone.
	if (m_RenamePending && m_NameBox != nullptr && !m_NameBox->IsActive())
		CommitRename();
}

void CUnitView::RefreshFigures(const CUnit& unit)
{
	const int slot = unit.IsArmy() ? CUnit::SLOT_COMMANDER : 0;
	SetLeaderPortrait(Find("unitpanel_portrait"), unit.GetFlankLeader(slot), false);
	const CFixedPoint attrition = unit.IsNavy() ? unit.GetAttritionRate() * CFixedPoint::FromRaw(10) : unit.GetAttritionRate();
	SetPanelText(Find("unitattrition"), FormatPercentColoured(attrition, 1, false));
	if (unit.IsArmy())
	{
		// At least 1, which prevents a division by zero and keeps the clamp's range valid. A
		// supply of 50 with capacity 40 is cut to 40 and gives frame 100; 10 of 30 gives 1000 / 30
		// = 33.
		const int capacity = std::max(1, unit.GetSupplyCapacity());
		const int supply = std::clamp(unit.GetSupplyValue(), 0, capacity);
		SetIconFrame(Find("supply"), supply * 100 / capacity);
	}
	SetIconFrame(Find("morale_top"), GetPercentFrame(unit.GetMorale(), unit.GetMaxMorale()));
	CSubUnitTypeCounts counts;
	unit.GetTypeCounts(counts);
	SetElementText(Find("army_size"), IntToString(counts.GetTotal()));
}

// Two armies of 5 and 7 regiments give "2" and "12". GetTooltip reads these two text boxes back
// for its own text, so they must hold plain numbers.
void CUnitView::RefreshEmbarked(const CUnit& unit)
{
	const CNavy* navy = unit.AsNavy();
	const bool carries = navy != nullptr && navy->GetArmies().GetCount() > 0;
	if (carries)
	{
		int regiments = 0;
		for (const CArmy* army : navy->GetArmies())
			regiments += army->GetNumSubUnits();
		SetElementText(Find("unit_count"), IntToString(navy->GetArmies().GetCount()));
		SetElementText(Find("regiment_count"), IntToString(regiments));
	}
	Show("embarked_unit", carries);
}

void CUnitView::CommitRename()
{
	const CUnit* unit = GetUnit();
	if (unit != nullptr && m_NameBox != nullptr)
	{
		const std::string name = TakeNewName(*m_NameBox, unit->GetName());
		if (!name.empty())
			Post(std::make_unique<CRenameUnitCommand>(*unit, name));
	}
	// Cleared whatever the outcome, so a refused name or a vanished unit is not tried again on
	// each Refresh.
	m_RenamePending = false;
}

void CUnitView::OnNameFocus()
{
	// Takes the focus away and marks the edit as pending, which leaves the commit to Refresh once
	// the box reports itself inactive.
	m_Panels.GetContext().GetGui().SetFocus(nullptr);
	m_RenamePending = true;
}
