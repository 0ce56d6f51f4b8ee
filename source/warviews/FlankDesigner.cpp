/*
 * Shows one army's regiments in three columns, with the reserves in a panel beside them on wide
 * screens or swapped into a column on narrow ones. SetUnit stores a reference to the army, Open
 * fills the lists and shows the window, and Refresh then compares the army with what was filled
 * and opens again on a difference. m_ColumnFlanks says which flank each column shows, and the
 * lists, leaders and combat commands follow it. Clicks on a combat command are posted as orders,
 * so their effect is seen only when a later Refresh reads the army again.
 */
#include "warviews/FlankDesigner.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "dialogs/ViewContext.h"
#include "effects/ScriptScope.h"
#include "graphics/Graphics.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiControl.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/Scrollbar.h"
#include "gui/WindowHandle.h"
#include "military/Army.h"
#include "military/CombatCommandCommand.h"
#include "military/Leader.h"
#include "military/SubUnit.h"
#include "panels/ViewHelpers.h"
#include "rules/CombatCommandDatabase.h"
#include "rules/Localise.h"
#include "rules/SubUnitType.h"
#include "rules/SubUnitTypeCounts.h"
#include "warviews/FlankDesignerEntry.h"
#include "warviews/LeaderSelectionPanel.h"
#include "warviews/SubUnitDetailWindow.h"
#include "warviews/UnitPanels.h"
#include "warviews/UnitViewHelpers.h"

namespace
{
	constexpr const char* DESIGNER_WINDOW = "flank_designer_window";
	constexpr const char* RESERVE_PANEL = "reserves_addon";
	// This array, the two button arrays and DEFAULT_COLUMN_FLANKS share the column as index, so
	// their order must stay left, centre, right.
	constexpr const char* DESIGNER_COLUMNS[CFlankDesigner::NUM_COLUMNS] = {"left", "center", "right"};
	constexpr const char* GO_TO_RESERVE_BUTTONS[CFlankDesigner::NUM_COLUMNS] = {"go_to_reserv_left", "go_to_reserv",
		"go_to_reserv_right"};
	constexpr const char* DESIGNER_MINIMIZE = "unitpanel_minimize_button";
	constexpr const char* LEADER_BUTTONS[] = {"left_leader_button", "center_leader_button", "right_leader_button"};
	constexpr const char* RESERVE_LEADER_BUTTON = "leader_button";
	constexpr int DEFAULT_COLUMN_FLANKS[CFlankDesigner::NUM_COLUMNS] = {CUnit::FLANK_LEFT, CUnit::FLANK_CENTRE,
		CUnit::FLANK_RIGHT};

	CGuiControl* FindDesignerControl(const CFixedWindow* window, const std::string& name)
	{
		// Null comes back for a missing window, a missing element or one that is no control;
		// ConnectDesignerControl accepts that null, so callers need no checks of their own.
		return window != nullptr ? dynamic_cast<CGuiControl*>(FindElement(*window, name)) : nullptr;
	}

	void ConnectDesignerControl(CGuiControl* control, CGuiEventHandler* callback, bool connect)
	{
		if (control == nullptr)
			return;
		if (connect)
			control->Connect(callback);
		else
			control->Disconnect(callback);
	}

	// The flank's morale as a share of the country's land morale, in percent.
	int FlankMoraleFrame(const CArmy& army, int flank)
	{
		const CCountry* country = army.GetCountry().GetCountry();
		return country != nullptr ? GetPercentFrame(army.GetFlankMorale(flank), country->GetLandMorale()) : 0;
	}
}

CFlankDesigner::CFlankDesigner(CUnitPanels& panels)
	: CFileReloadListener(GetWindowTypeFile(panels.GetContext().GetGui(), DESIGNER_WINDOW))
	, m_Panels(panels)
	, m_CloseCallback(this, nullptr, &CFlankDesigner::Close)
	, m_GoToReserveCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CFlankDesigner::OnGoToReserve)
	, m_LeaderCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CFlankDesigner::OnLeaderButton)
	, m_CombatCommandCallback(this, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &CFlankDesigner::OnCombatCommand)
{
	// Runs in the body, after the callbacks in the initialiser list exist, because it connects
	// them to the buttons.
	Build();
}

CFlankDesigner::~CFlankDesigner()
{
	// The destructor body runs before the members are destroyed, so the callbacks still exist
	// while the buttons are disconnected from them.
	ReleaseWindow();
}

CViewContext& CFlankDesigner::GetContext() const
{
	return m_Panels.GetContext();
}

CArmy* CFlankDesigner::GetArmy() const
{
	// Looked up afresh on each call, because the army may be gone since SetUnit; callers must be
	// ready for null.
	CUnit* unit = FindUnit(m_Army);
	return unit != nullptr ? unit->AsArmy() : nullptr;
}

CFixedWindow* CFlankDesigner::GetReservePanel() const
{
	return m_Window != nullptr ? dynamic_cast<CFixedWindow*>(m_Window->Find(GUI_KIND_WINDOW, RESERVE_PANEL)) : nullptr;
}

bool CFlankDesigner::IsVisible() const
{
	return m_Window != nullptr && m_Window->IsVisible();
}

bool CFlankDesigner::Holds(const CGuiObject& element) const
{
	if (!IsVisible())
		return false;
	return m_Window->Contains(&element) ||
		(m_DetailWindow->IsVisible() && m_DetailWindow->GetWindow()->Contains(&element));
}

void CFlankDesigner::ConnectButtons(bool connect)
{
	// Connecting and disconnecting share this one walk over the controls, so a button added here
	// is also let go in ReleaseWindow.
	const CFixedWindow* addon = GetReservePanel();
	ConnectDesignerControl(FindDesignerControl(m_Window, DESIGNER_MINIMIZE), &m_CloseCallback, connect);
	ConnectDesignerControl(FindDesignerControl(addon, DESIGNER_MINIMIZE), &m_CloseCallback, connect);
	for (const char* name : GO_TO_RESERVE_BUTTONS)
		ConnectDesignerControl(FindDesignerControl(m_Window, name), &m_GoToReserveCallback, connect);
	std::vector<CGuiControl*> leaderButtons;
	for (const char* name : LEADER_BUTTONS)
		leaderButtons.push_back(FindDesignerControl(m_Window, name));
	leaderButtons.push_back(FindDesignerControl(addon, RESERVE_LEADER_BUTTON));
	for (CGuiControl* button : leaderButtons)
	{
		ConnectDesignerControl(button, &m_LeaderCallback, connect);
		if (button != nullptr)
			button->SetScope("SingleUnitPanel_FlankHeader");
	}
}

void CFlankDesigner::ScopeTypeIcons()
{
	// Four names are tried for each type, the bare one and one per column; those the window lacks
	// are passed over.
	for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		for (const char* suffix : {"", "_left", "_center", "_right"})
			if (CGuiObject* icon = FindElement(*m_Window, GetSubUnitTypeName(type) + suffix))
				icon->SetScope("flankdesigner_typeicon");
}

void CFlankDesigner::Build()
{
	CGuiManager& gui = GetContext().GetGui();
	// Read again at each Build, so a reload picks the layout that fits the current screen width.
	m_Wide = gui.GetGraphics().GetScreenWidth() >= WIDE_SCREEN_WIDTH;
	m_Window = gui.CreateWindow(DESIGNER_WINDOW, GetContext().GetGuiParent());
	if (m_Window != nullptr)
	{
		if (CFixedWindow* addon = GetReservePanel())
			m_Wide ? addon->Show() : addon->Hide();
		// The wide layout has no use for swapping a column to the reserves, and there the reserve
		// panel carries a minimize button of its own, so these four are hidden.
		for (const char* name : {GO_TO_RESERVE_BUTTONS[0], GO_TO_RESERVE_BUTTONS[1], GO_TO_RESERVE_BUTTONS[2], DESIGNER_MINIMIZE})
			if (CGuiControl* button = FindDesignerControl(m_Window, name))
				m_Wide ? button->HideAndHold() : button->ReleaseHold();
		ConnectButtons(true);
		ScopeTypeIcons();
		m_Window->Hide();
	}
	// A column swapped to the reserves goes back to its own flank whenever the window is built.
	std::copy(std::begin(DEFAULT_COLUMN_FLANKS), std::end(DEFAULT_COLUMN_FLANKS), m_ColumnFlanks);
	// Made even when the main window could not be created, since Close uses it without a check.
	m_DetailWindow = std::make_unique<CSubUnitDetailWindow>(GetContext());
	m_DetailWindow->Hide();
}

// Takes the window down in order: the entry pointers, the button callbacks, the list contents and
// last the window. The lists must be emptied before the release because FindList reaches them
// through m_Window. A second call finds m_Window null and does nothing more.
void CFlankDesigner::ReleaseWindow()
{
	FreeEntries();
	if (m_Window == nullptr)
		return;
	ConnectButtons(false);
	for (const char* name : {"left_flank", "center_flank", "right_flank", "reserve_flank"})
		if (CListBox* list = FindList(name))
			list->DeleteAllItems();
	for (int column = 0; column < NUM_COLUMNS; ++column)
	{
		if (CListBox* list = FindList(std::string("combat_command_") + DESIGNER_COLUMNS[column]))
			list->DeleteAllItems();
		// These rows point at the handles just removed from the list, so both must be emptied
		// together.
		m_CommandRows[column].clear();
	}
	m_Window->Release();
	m_Window = nullptr;
}

bool CFlankDesigner::OnReload()
{
	if (m_Window != nullptr)
		m_Window->Hide();
	ReleaseWindow();
	Build();
	return m_Window != nullptr;
}

void CFlankDesigner::SetUnit(const CArmy* army)
{
	// Only the reference changes here; the lists keep their old content until Open fills them.
	m_Army = army != nullptr ? RefToUnit(*army) : CObjectRef();
}

CListBox* CFlankDesigner::FindList(const std::string& name) const
{
	if (m_Window == nullptr)
		return nullptr;
	// This list sits in the reserve panel, the others directly in the window.
	if (name == "reserve_flank")
	{
		const CFixedWindow* addon = GetReservePanel();
		return addon != nullptr ? dynamic_cast<CListBox*>(addon->Find(GUI_KIND_LISTBOX, name)) : nullptr;
	}
	return dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, name));
}

void CFlankDesigner::FreeEntries()
{
	// Drops only the pointers; the entries themselves were handed to the list boxes. It must come
	// before a refill, as FillFlankList appends to m_Entries without clearing it.
	m_Entries.clear();
}

void CFlankDesigner::FillFlankList(CListBox* list, const CArmy& army, int flank)
{
	m_FilledCounts[flank] = 0;
	if (list == nullptr)
		return;
	// The scroll position is read before the items go and put back after the new ones are in, so a
	// refill does not throw the player back to the top; -1 stands for a list without a scrollbar.
	const float scroll = list->GetScrollbar() != nullptr ? list->GetScrollbar()->GetValue() : -1.0f;
	list->DeleteAllItems();
	for (CSubUnit* subUnit : army.GetFlankSubUnits(flank))
	{
		auto* entry = new CFlankDesignerEntry(*this, *subUnit);
		entry->Update();
		list->AddItem(entry, false);
		m_Entries.push_back(entry);
	}
	// Taken from GetFlankSize and not from the number of entries added, because Refresh compares
	// it with that same figure.
	m_FilledCounts[flank] = army.GetFlankSize(flank);
	if (scroll > -1.0f && list->GetScrollbar() != nullptr)
		list->GetScrollbar()->SetValue(scroll, true, true);
	list->Refresh();
}

void CFlankDesigner::FillColumns(const CArmy& army)
{
	for (int column = 0; column < NUM_COLUMNS; ++column)
		FillFlankList(FindList(std::string(DESIGNER_COLUMNS[column]) + "_flank"), army, m_ColumnFlanks[column]);
}

void CFlankDesigner::Open()
{
	FreeEntries();
	const CArmy* army = GetArmy();
	if (army == nullptr || m_Window == nullptr)
		return;
	FillColumns(*army);
	m_Window->Show();
	if (CFixedWindow* addon = GetReservePanel())
	{
		// On a narrow screen the reserves are reached only through the go-to-reserve button of a
		// column.
		if (m_Wide)
		{
			addon->Show();
			FillFlankList(FindList("reserve_flank"), *army, CUnit::FLANK_RESERVES);
		}
		else
			addon->Hide();
	}
	m_Window->BringToFront();
}

void CFlankDesigner::Close()
{
	if (m_Window != nullptr)
		m_Window->Hide();
	// Gets the same pointer that OnLeaderButton passes to Open, so the leader panel can be matched
	// to this designer.
	m_Panels.GetLeaderPanel().CloseFor(this);
	m_DetailWindow->Hide();
}

void CFlankDesigner::OnGoToReserve(CGuiObject* button)
{
	if (m_Wide || button == nullptr)
		return;
	const std::string name = button->GetTypeName();
	const auto found = std::find(std::begin(GO_TO_RESERVE_BUTTONS), std::end(GO_TO_RESERVE_BUTTONS), name);
	if (found == std::end(GO_TO_RESERVE_BUTTONS))
		return;
	const auto column = static_cast<std::size_t>(found - std::begin(GO_TO_RESERVE_BUTTONS));
	// Remembered before all columns are reset, which makes the button a toggle and lets at most
	// one column show the reserves. From left, centre, right, a click on the right button gives
	// left, centre, reserves; a second click finds the reserves there and leaves the defaults.
	const int old = m_ColumnFlanks[column];
	std::copy(std::begin(DEFAULT_COLUMN_FLANKS), std::end(DEFAULT_COLUMN_FLANKS), m_ColumnFlanks);
	if (old != CUnit::FLANK_RESERVES)
		m_ColumnFlanks[column] = CUnit::FLANK_RESERVES;
	FreeEntries();
	if (const CArmy* army = GetArmy())
		FillColumns(*army);
}

bool CFlankDesigner::Refresh()
{
	const CArmy* army = GetArmy();
	if (army == nullptr)
		return false;
	// A regiment moved from the left flank to the centre turns sizes 4 and 5 into 3 and 6; the
	// mismatch on the left already makes Open refill all columns, so the loop stops there.
	for (int flank : DEFAULT_COLUMN_FLANKS)
		if (army->GetFlankSize(flank) != m_FilledCounts[flank])
		{
			m_Window->Hide();
			Open();
			break;
		}
	UpdateLeaders(*army);
	RefreshSummaries(*army);
	for (int column = 0; column < NUM_COLUMNS; ++column)
		UpdateCombatCommands(column, m_ColumnFlanks[column]);
	// Update returns false when its regiment is gone. Open then clears and refills m_Entries, the
	// very vector being walked, so the loop must be left at once.
	for (CFlankDesignerEntry* entry : m_Entries)
		if (!entry->Update())
		{
			Open();
			break;
		}
	return true;
}

void CFlankDesigner::RefreshFlankSummary(const CFixedWindow& window, const CArmy& army, int flank,
	const std::string& prefix, const std::string& moraleName)
{
	// The prefix picks the set of elements: "left_" leads to "left_total_subunits" in the main
	// window, while the reserve panel uses the bare names with an empty prefix.
	SetIconFrame(FindElement(window, moraleName), FlankMoraleFrame(army, flank));
	CSubUnitTypeCounts counts;
	army.GetTypeCounts(counts, flank);
	CGuiObject* size = FindElement(window, prefix + "total_subunits");
	CGuiObject* amount = FindElement(window, prefix + "total_subunits_amount");
	SetElementText(size, IntToString(army.GetFlankSize(flank)));
	SetElementText(amount, IntToString(counts.GetTotal()));
	for (CGuiObject* element : {size, amount})
		if (element != nullptr)
			element->SetScope("SingleUnitPanel");
}

void CFlankDesigner::RefreshTypeSlots(const CFixedWindow& window, const CArmy& army, int flank, const std::string& suffix)
{
	CSubUnitTypeCounts counts;
	army.GetTypeCounts(counts, flank);
	// Slots count from 0 here but from 1 in the element names: slot 0 with the suffix "_left" is
	// "slot1_left".
	for (int slot = 0; slot < 7; ++slot)
		SetTypeIconAndCount(window, "slot" + IntToString(slot + 1) + suffix, GetSlotType(slot),
			counts.GetCurrent(GetSlotType(slot)), "flankdesigner_typeicon", false);
}

void CFlankDesigner::RefreshSummaries(const CArmy& army)
{
	for (int column = 0; column < NUM_COLUMNS; ++column)
	{
		const std::string prefix = std::string(DESIGNER_COLUMNS[column]) + "_";
		// Morale, totals and frontage stay with the column's own flank even while it shows the
		// reserves; the type slots below follow the flank on show.
		const int fixedFlank = DEFAULT_COLUMN_FLANKS[column];
		RefreshFlankSummary(*m_Window, army, fixedFlank, prefix, prefix + "morale");
		SetIconFrame(FindElement(*m_Window, prefix + "frontage"), GetFrontageFrame(army.GetFlankFrontage(fixedFlank, nullptr)));
		RefreshTypeSlots(*m_Window, army, m_ColumnFlanks[column], "_" + std::string(DESIGNER_COLUMNS[column]));
	}
	const CFixedWindow* addon = GetReservePanel();
	if (!m_Wide || addon == nullptr)
		return;
	RefreshFlankSummary(*addon, army, CUnit::FLANK_RESERVES, "", "reserve_morale");
	RefreshTypeSlots(*addon, army, CUnit::FLANK_RESERVES, "");
}

void CFlankDesigner::UpdateLeaders(const CArmy& army)
{
	// Gathers what differs between a column and the reserve panel, so that one loop can fill both
	// kinds.
	struct SLeaderRow
	{
		const CFixedWindow* window;
		std::string prefix;
		std::string button;
		int flank;
	};
	std::vector<SLeaderRow> rows;
	for (int column = 0; column < NUM_COLUMNS; ++column)
		rows.push_back({m_Window, std::string(DESIGNER_COLUMNS[column]) + "_", LEADER_BUTTONS[column], m_ColumnFlanks[column]});
	if (m_Wide && GetReservePanel() != nullptr)
		rows.push_back({GetReservePanel(), "", RESERVE_LEADER_BUTTON, CUnit::FLANK_RESERVES});
	for (const SLeaderRow& row : rows)
	{
		// Used without a null check: a flank without a commander must still yield a leader object,
		// which IsReal tells apart. Such a flank shows the "nobody" text and the army's own flag.
		const CLeader* leader = army.GetFlankLeader(row.flank);
		const bool real = leader->IsReal();
		SetElementText(FindElement(*row.window, row.prefix + "leader_name"), real ? leader->GetName() : Localise("LEADER_NOBODY"));
		CViewContext::SetFlagElement(FindElement(*row.window, row.prefix + "shield"),
			(real ? leader->GetCountry() : army.GetCountry()).GetIndex());
		SetElementText(FindElement(*row.window, row.prefix + "flank_name"), LocaliseKey(std::string("flank_") +
			GetFlankName(row.flank)));
		SetLeaderPortrait(FindElement(*row.window, row.button), leader, true);
	}
}

void BindFlankScope(CScriptScope& scope, const CArmy& army, int flank, CSubUnitTypeCounts& counts)
{
	// The context keeps a pointer to the caller's counts, so these must live as long as conditions
	// are evaluated in the scope.
	army.GetTypeCounts(counts, flank);
	CCombatContext context;
	context.leader = army.GetFlankLeader(flank);
	context.typeCounts = &counts;
	context.flankIndex = flank;
	scope.SetCountry(army.GetCountry());
	scope.SetCombatContext(context);
}

void CFlankDesigner::UpdateCombatCommands(int column, int flank)
{
	CListBox* list = FindList(std::string("combat_command_") + DESIGNER_COLUMNS[column]);
	if (list == nullptr)
		return;
	std::vector<SCommandRow>& rows = m_CommandRows[column];
	// Reserves follow no combat command, so a column switched to them loses its rows.
	if (flank == CUnit::FLANK_RESERVES)
	{
		list->DeleteAllItems();
		rows.clear();
		return;
	}
	const CArmy* army = GetArmy();
	const CCombatCommandDatabase& database = *CCombatCommandDatabase::GetInstance();
	// Index 0 means no command and is not listed, so a database with one entry or none offers
	// nothing to show.
	if (army == nullptr || database.GetNumCommands() <= 1)
		return;
	CScriptScope scope;
	CSubUnitTypeCounts counts;
	BindFlankScope(scope, *army, flank, counts);
	// A flank without a command, value 0, has command 1 marked as selected.
	const int current = std::max(1, army->GetFlankCommand(flank));
	std::size_t used = 0;
	for (int index = 1; index < database.GetNumCommands(); ++index)
	{
		const CCombatCommand& command = *database.GetCommand(index);
		// The potential condition decides whether a command is listed at all; the allow condition
		// further down only decides whether its button is enabled.
		if (!command.IsLand() || !command.GetPotential().Evaluate(scope))
			continue;
		// Existing rows are used again and a new one is made only when they run out. The callback
		// is connected at that moment alone, so a reused row is not connected twice.
		if (used == rows.size())
		{
			auto* row = new CWindowHandle(GetContext().GetGui(), GetContext().GetGuiParent(), "combat_command");
			list->AddItem(row, false);
			list->SetScope("flankdesigner");
			ConnectDesignerControl(FindDesignerControl(row->GetWindow(), "command"), &m_CombatCommandCallback, true);
			rows.push_back({row, 0, 0});
		}
		// The reference is taken after the possible push_back, which may move the vector's
		// elements. Command and flank are written on each pass, because a reused row may now stand
		// for another command.
		SCommandRow& row = rows[used++];
		row.command = index;
		row.flank = flank;
		const CFixedWindow* window = row.row->GetWindow();
		if (window == nullptr)
			continue;
		if (auto* button = dynamic_cast<CGuiButton*>(FindElement(*window, "command")))
			button->SetFrame(command.GetSprite());
		SetButtonEnabled(FindElement(*window, "command"), command.GetAllow().Evaluate(scope));
		if (auto* selected = dynamic_cast<CIcon*>(FindElement(*window, "selected")))
		{
			if (index == current)
			{
				selected->ReleaseHold();
				selected->Show();
			}
			else
				selected->HideAndHold();
		}
	}
	if (used < rows.size())
	{
		// Removes the surplus rows from the list before the vector forgets them: with 5 rows and 3
		// commands listed, rows[3] marks where the removal begins.
		list->DeleteItemsFrom(rows[used].row);
		rows.resize(used);
	}
	list->Refresh();
	list->Show();
}

std::vector<CWindowHandle*> CFlankDesigner::GetCommandRows(int column) const
{
	std::vector<CWindowHandle*> rows;
	for (const SCommandRow& row : m_CommandRows[column])
		rows.push_back(row.row);
	return rows;
}

// Finds the row whose window contains the clicked element. The pointer leads into m_CommandRows
// and holds only until UpdateCombatCommands next changes that column.
const CFlankDesigner::SCommandRow* CFlankDesigner::FindCommandRow(const CGuiObject& button) const
{
	for (const std::vector<SCommandRow>& rows : m_CommandRows)
		for (const SCommandRow& row : rows)
			if (row.row->Contains(&button))
				return &row;
	return nullptr;
}

int CFlankDesigner::GetLeaderButtonFlank(const std::string& name) const
{
	// Goes through m_ColumnFlanks, so the leader button of a column showing the reserves stands
	// for the leader of the reserves.
	for (int column = 0; column < NUM_COLUMNS; ++column)
		if (name == LEADER_BUTTONS[column])
			return m_ColumnFlanks[column];
	return name == RESERVE_LEADER_BUTTON ? CUnit::FLANK_RESERVES : -1;
}

void CFlankDesigner::OnLeaderButton(CGuiObject* button)
{
	const CArmy* army = GetArmy();
	const int flank = button != nullptr ? GetLeaderButtonFlank(button->GetTypeName()) : -1;
	if (army != nullptr && flank >= 0)
		m_Panels.GetLeaderPanel().Open(army, flank, this);
}

void CFlankDesigner::OnCombatCommand(CGuiObject* button)
{
	const CArmy* army = GetArmy();
	const SCommandRow* row = button != nullptr ? FindCommandRow(*button) : nullptr;
	if (army == nullptr || row == nullptr)
		return;
	// A click on the command the flank already follows cancels it: with command 3 set, clicking 3
	// posts 0, while clicking 5 posts 5.
	const int command = row->command == army->GetFlankCommand(row->flank) ? 0 : row->command;
	GetContext().PostCommand(std::make_unique<CCombatCommandCommand>(*army, row->flank, command));
}
