/*
 * Runs an editor screen where the points (slots) of a province are moved, turned and raised with
 * the mouse and a window of buttons, and their placement is marked. Events wait for Frame, which
 * offers them to the console, then the windows, then HandleEvents, and last to CIdler. An edit
 * first asks CanEditSlot, then changes the province's CProvinceGraphics and ends in
 * ApplyPositions, which brings models, name, test unit and texts up to date. The marks in
 * m_Checks, a byte per slot and province, are shared with the map mode by address.
 */
#include "application/NudgeIdler.h"

#include "application/EditorTools.h"
#include "application/EngineApplication.h"
#include "application/IdlerMap.h"
#include "application/LoadScreen.h"
#include "core/FileException.h"
#include "core/InputEvent.h"
#include "core/InterfaceClock.h"
#include "core/List.h"
#include "core/Log.h"
#include "core/Mouse.h"
#include "core/StringUtils.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gui/CheckBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiEventHandler.h"
#include "gui/GuiKind.h"
#include "gui/GuiManager.h"
#include "gui/ListBox.h"
#include "gui/RadioButtonGroup.h"
#include "gui/TextBox.h"
#include "gui/WindowHandle.h"
#include "map/Map.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ProvinceColours.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Army.h"
#include "military/Navy.h"
#include "military/SubUnit.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"
#include "core/TooltipInfo.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float NUDGE_HEIGHT_STEP = 0.05f;
constexpr float NUDGE_LABEL_HEIGHT_STEP = 0.5f;
// The slot of the province's name: its height steps are larger and its zero is 1.
constexpr int NUDGE_LABEL_SLOT = 2;
constexpr int NUDGE_PORT_SLOT = 3;
constexpr int NUDGE_CITY_SLOT = 0;

// True only for a mouse button's release that nothing before has marked as handled.
bool IsNudgeRelease(const CInputEvent& event, int button)
{
	return event.m_isKey == 0 && !event.m_handled && event.m_action == CInputEvent::ACTION_RELEASED && event.m_button == button;
}

// The land province at the map point, truncated to whole units; null for sea, none or outside.
const CProvince* NudgeLandAt(const CMap& map, float x, float z)
{
	const CProvince* province = CGameState::GetInstance()->FindProvince(map.GetProvinceIdAt(static_cast<int>(x), static_cast<int>(z)));
	return province != nullptr && province->IsLand() ? province : nullptr;
}
}

CNudgeIdler::CNudgeIdler(CEngineApplication& application, std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight)
	: m_Application(application)
{
	// The map comes first, as GetShownMap below depends on it.
	ShowMap(std::move(map), screenWidth, screenHeight);
	CGameState* state = CGameState::GetInstance();
	state->SetIdler(this);
	SetMultiplayer(false);
	if (CIdlerMap* shown = GetShownMap())
	{
		// Clicks are turned into selections by PickAtMouse here, so the map's own selecting is
		// turned off.
		shown->SetClickSelects(false);
		shown->GetCamera().PlaceOver(SVector3{750.0f, 0.0f, 1024.0f});
	}
	for (CProvince* province : state->GetProvinces())
	{
		if (province != nullptr)
			province->SetFogOfWar(false);
	}
	if (CIdlerMap* shown = GetShownMap(); shown != nullptr && !shown->SetMapMode(MAP_MODE_TERRAIN))
		CLog("nudge", __LINE__, LOG_GRAPHICS) << shown->GetMap().GetError() << std::endl;
	const std::size_t provinces = state->GetProvinces().size();
	// Each slot gets a byte for every entry of the province list, zero for no mark, and a
	// province's id is the index into it.
	for (std::vector<std::uint8_t>& checks : m_Checks)
		checks.assign(provinces, 0);
	SetPlacementCheckBytes(&m_Checks[0]);
}

// The shared pointer to m_Checks is cleared and the listener disconnected while both still exist;
// the members are destroyed only after this body.
CNudgeIdler::~CNudgeIdler()
{
	SetPlacementCheckBytes(nullptr);
	if (m_SlotGroup)
		m_SlotGroup->Disconnect(m_SlotListener.get());
	if (m_Window != nullptr)
		m_Window->Release();
}

// The order matters: the slot rows need the window's list, and the listener is connected after
// them, so the first selection made in BuildSlotRows does not run ShowPositionValues.
void CNudgeIdler::Init()
{
	CIdler::Init();
	CLoadScreen::SetStatusText("Nudge nudge... ");
	m_Tools = CEditorTools::Make(*this, GetGui(), [this](int id) { GoToProvinceById(id); });
	ReadChecks();
	MakeTestUnits();
	CGameState::GetInstance()->SetPlayerTag(CCountryTag());
	BuildWindow();
	BuildSlotRows();
	m_SlotListener = std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this] { ShowPositionValues(); }});
	if (m_SlotGroup)
		m_SlotGroup->Connect(m_SlotListener.get());
}

// Reads what SaveChecks writes: a 32-bit province count, then that many bytes for each slot. A
// missing file leaves every mark at zero, and a file that ends early keeps the slots read so far.
void CNudgeIdler::ReadChecks()
{
	if (!CVirtualFileSystem::FileExists(CHECK_FILE))
		return;
	try
	{
		CVfsFile file(CHECK_FILE, FILE_BINARY, false, "rb");
		std::int32_t count = 0;
		if (!file.Read(&count, sizeof(count)) || count < 0)
			return;
		for (std::vector<std::uint8_t>& checks : m_Checks)
		{
			std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
			if (count > 0 && !file.Read(bytes.data(), count))
				return;
			// The file may come from a map with another number of provinces: with 100 in the file
			// and 120 here, the first 100 are taken and the other 20 stay zero.
			std::copy_n(bytes.begin(), std::min(bytes.size(), checks.size()), checks.begin());
		}
	}
	catch (const CFileException& exception)
	{
		CLog("nudge", __LINE__, LOG_VANTOR_ERROR) << exception.GetDescription() << std::endl;
	}
}

void CNudgeIdler::SaveChecks()
{
	// The vectors all have the size the constructor gave them, so one count serves for every slot.
	const auto count = static_cast<std::int32_t>(m_Checks[0].size());
	// The file is replaced whole or not at all.
	std::string error;
	const auto write = [this, count](CFile& file) {
		file.Write(&count, sizeof(count));
		for (const std::vector<std::uint8_t>& checks : m_Checks)
			file.Write(checks.data(), count);
	};
	if (!CWholeFile::WriteThrough(CHECK_FILE, FILE_BINARY, write, error))
	{
		m_Tools->Print("Positions not saved: " + error);
		return;
	}
	m_Tools->Print("Positions saved!.");
}

// The army is looked up by its id pair each time rather than held by pointer, as it was handed to
// a country; callers must expect null.
CUnit* CNudgeIdler::GetTestArmy() const
{
	return dynamic_cast<CUnit*>(FindObjectById(m_TestArmy));
}

// Makes the two units that show how a unit stands in a province. The army is added to the country
// of FRA and is not made when that tag has no country; the navy joins no country and belongs to
// this class.
void CNudgeIdler::MakeTestUnits()
{
	CGameState* state = CGameState::GetInstance();
	const CCountryTag france = CountryDatabase::GetInstance()->FindTag("FRA");
	if (CCountry* country = france.GetCountry())
	{
		auto* army = new CArmy();
		army->Create(state->NewUnitId());
		army->SetName("Test army");
		country->AddUnit(army);
		auto* regiment = new CSubUnit();
		regiment->Create(state->NewUnitId());
		regiment->SetName("Test regiment");
		regiment->SetCountry(france);
		army->AddSubUnit(regiment, 0);
		m_TestArmy = army->GetPair();
	}
	m_TestNavy = std::make_unique<CNavy>();
	m_TestNavy->Create(state->NewUnitId());
	auto* ship = new CSubUnit();
	ship->Create(state->NewUnitId());
	m_TestNavy->AddSubUnit(ship, 0);
}

void CNudgeIdler::BuildWindow()
{
	CGuiManager* gui = GetGui();
	if (gui == nullptr || gui->FindType(WINDOW_TYPE) == nullptr)
	{
		CLog("nudge", __LINE__, LOG_VANTOR_ERROR) << "No window type " << WINDOW_TYPE << std::endl;
		return;
	}
	m_Window = gui->CreateWindow(WINDOW_TYPE);
	if (m_Window == nullptr)
		return;
	// The window stays hidden until SelectProvince has something to show in it.
	m_Window->Hide();
	// Pairs each button's name with the method it runs, so a new button needs only a line here.
	// Names the window lacks are skipped below.
	const std::pair<const char*, void (CNudgeIdler::*)()> buttons[] = {
		{"nudge_up", &CNudgeIdler::OnHeightUp},
		{"nudge_zero", &CNudgeIdler::OnHeightZero},
		{"nudge_down", &CNudgeIdler::OnHeightDown},
		{"nudge_x_plus", &CNudgeIdler::OnXPlus},
		{"nudge_x_minus", &CNudgeIdler::OnXMinus},
		{"nudge_z_plus", &CNudgeIdler::OnZPlus},
		{"nudge_z_minus", &CNudgeIdler::OnZMinus},
		{"nudge_rotation_plus", &CNudgeIdler::OnRotatePlus},
		{"nudge_rotation_plus_plus", &CNudgeIdler::OnRotatePlusPlus},
		{"nudge_rotation_minus", &CNudgeIdler::OnRotateMinus},
		{"nudge_rotation_minus_minus", &CNudgeIdler::OnRotateMinusMinus},
		{"next", &CNudgeIdler::OnNextSlot},
		{"prev", &CNudgeIdler::OnPreviousSlot},
		{"nudge_check", &CNudgeIdler::OnToggleCheck},
		{"nudge_mapmode", &CNudgeIdler::OnToggleCheckMapMode},
		{"nudge_save", &CNudgeIdler::SaveChecks},
		{"button_goto", &CNudgeIdler::OnToggleGoTo},
	};
	for (const auto& [name, action] : buttons)
	{
		auto* button = dynamic_cast<CGuiControl*>(m_Window->FindButton(name));
		if (button == nullptr)
			continue;
		// The lambda takes its own copy of the method pointer, because the table is gone when this
		// method returns. The handler is kept in m_ButtonHandlers for the button's sake.
		m_ButtonHandlers.push_back(std::make_unique<CGuiEventHandler>(SGuiHandlers{.onActivate = [this, action = action] { (this->*action)(); }}));
		button->Connect(m_ButtonHandlers.back().get());
	}
}

// Makes one row per slot, each with a box and a name, and joins the boxes in a radio group whose
// keys are the slot numbers as text. Without the list or the row type there is no group, and
// ChooseSlot then sets the slot directly.
void CNudgeIdler::BuildSlotRows()
{
	CGuiManager* gui = GetGui();
	auto* list = m_Window != nullptr ? dynamic_cast<CListBox*>(m_Window->Find(GUI_KIND_LISTBOX, "nudge_types")) : nullptr;
	if (gui == nullptr || list == nullptr || gui->FindType(ROW_TYPE) == nullptr)
		return;
	m_SlotGroup = std::make_unique<CRadioButtonGroup>(*gui);
	for (int slot = 0; slot < SLOT_COUNT; ++slot)
	{
		auto* row = new CWindowHandle(*gui, nullptr, ROW_TYPE);
		list->AddItem(row, true);
		row->Show();
		CFixedWindow* window = row->GetWindow();
		if (window == nullptr)
			continue;
		auto* box = dynamic_cast<CCheckBox*>(window->Find(GUI_KIND_CHECKBOX, "box"));
		m_SlotBoxes[static_cast<std::size_t>(slot)] = box;
		m_SlotGroup->AddButton(std::to_string(slot), box);
		// The name's text key is built from the number, such as NUDGE_3 for slot 3.
		if (auto* name = dynamic_cast<CTextBox*>(window->Find(GUI_KIND_TEXTBOX, "name")))
			name->SetText(Localise(("NUDGE_" + std::to_string(slot)).c_str()));
	}
	m_SlotGroup->Select("0");
}

void CNudgeIdler::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
	m_Mouse = mouse;
	CIdler::SetInputDevices(mouse, keyboard);
}

// Events are only stored here, so that the console and the windows see them before the map does.
void CNudgeIdler::QueueInputEvent(const CInputEvent& event)
{
	m_Events.push_back(event);
}

void CNudgeIdler::Frame(bool step)
{
	// Keys the console takes are removed altogether, so that typing there reaches neither the
	// windows nor the map.
	std::erase_if(m_Events, [this](CInputEvent& event) { return m_Tools != nullptr && m_Tools->HandleConsoleKey(event); });
	if (CGuiManager* gui = GetGui(); gui != nullptr && m_Mouse != nullptr)
	{
		CList<CInputEvent> events;
		for (const CInputEvent& event : m_Events)
			events.PushBack(event);
		gui->Update(m_Mouse, static_cast<int>(CInterfaceClock::GetSeconds() * 1000.0), events);
		// The list is a copy, so it is taken back to let HandleEvents see which events the windows
		// have handled.
		m_Events = events.ToVector();
	}
	// This comes before CIdler::Frame, so that the events passed on are already queued when the
	// base class runs.
	HandleEvents();
	if (m_Tools)
		m_Tools->Update();
	CIdler::Frame(step);
}

// A right release moves the current slot to the ground under the mouse and a left release picks a
// province. Neither marks the event as handled, so both still go on to CIdler, as do all others
// the windows left.
void CNudgeIdler::HandleEvents()
{
	for (CInputEvent& event : m_Events)
	{
		if (IsNudgeRelease(event, CInputEvent::BUTTON_RIGHT) && m_Mouse != nullptr && CMap::GetInstance() != nullptr)
		{
			const SPoint at = m_Mouse->GetPosition();
			const SVector3 point = CMap::GetInstance()->PickGroundPoint(static_cast<float>(at.x), static_cast<float>(at.y), false);
			MoveSlotTo(point.x, point.z);
		}
		else if (IsNudgeRelease(event, CInputEvent::BUTTON_LEFT))
			PickAtMouse();
		if (!event.m_handled)
			CIdler::QueueInputEvent(event);
	}
	m_Events.clear();
}

void CNudgeIdler::PickAtMouse()
{
	const CMap* map = CMap::GetInstance();
	if (m_Mouse == nullptr || map == nullptr)
		return;
	const SPoint at = m_Mouse->GetPosition();
	const int id = map->GetProvinceIdAtScreen(static_cast<float>(at.x), static_cast<float>(at.y), true);
	// An id of zero or less means that no province was hit, which clears the selection.
	SelectProvince(id > 0 ? CGameState::GetInstance()->FindProvince(id) : nullptr);
}

// Null hides the window and takes the map's selection away; CanEditSlot then refuses edits until
// another province is picked.
void CNudgeIdler::SelectProvince(CProvince* province)
{
	CIdlerMap* shown = GetShownMap();
	m_Selected = province;
	if (province == nullptr)
	{
		if (m_Window != nullptr)
			m_Window->Hide();
		if (shown != nullptr)
			shown->GetMap().SetSelectedProvince(-1);
		return;
	}
	MoveTestUnit(*province);
	// The slot chosen earlier stays for the next province, so that one kind of point can be worked
	// through quickly; slot 0 is only the start.
	if (m_CurrentSlot == NO_SLOT)
		ChooseSlot(0);
	if (m_Window != nullptr)
		m_Window->Show();
	if (shown != nullptr)
		shown->GetMap().SetSelectedProvince(province->GetId());
	SetWindowText("nudge_name", province->GetName());
	ShowPositionValues();
	MarkMapDirtyA();
}

// A point at or below zero on either axis is ignored and leaves the slot where it was.
void CNudgeIdler::MoveSlotTo(float x, float z)
{
	if (!CanEditSlot() || x <= 0.0f || z <= 0.0f)
		return;
	if (CProvinceGraphics* graphics = GetShownMap() != nullptr ? GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId()) : nullptr)
		graphics->SetPositionPoint(m_CurrentSlot, CPointF(x, z));
	ApplyPositions(*m_Selected);
}

// The guard of all the editing methods: once it is true, the selected province, the shown map and
// the province's graphics are not null, and they use them without asking again.
bool CNudgeIdler::CanEditSlot() const
{
	return m_Selected != nullptr && m_CurrentSlot >= 0 && m_CurrentSlot < NO_SLOT && GetShownMap() != nullptr &&
		GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId()) != nullptr;
}

void CNudgeIdler::ChangeHeight(int direction)
{
	if (!CanEditSlot())
		return;
	CProvinceGraphics* graphics = GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId());
	// From a height of 1, one step down gives 0.5 for the name and 0.95 for another slot.
	const float step = m_CurrentSlot == NUDGE_LABEL_SLOT ? NUDGE_LABEL_HEIGHT_STEP : NUDGE_HEIGHT_STEP;
	graphics->SetPointHeight(m_CurrentSlot, graphics->GetPositions().GetHeight(m_CurrentSlot) + static_cast<float>(direction) * step);
	ApplyPositions(*m_Selected);
}

void CNudgeIdler::OnHeightZero()
{
	if (!CanEditSlot())
		return;
	CProvinceGraphics* graphics = GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId());
	graphics->SetPointHeight(m_CurrentSlot, m_CurrentSlot == NUDGE_LABEL_SLOT ? 1.0f : 0.0f);
	ApplyPositions(*m_Selected);
}

void CNudgeIdler::MovePoint(float dx, float dz)
{
	if (!CanEditSlot())
		return;
	CProvinceGraphics* graphics = GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId());
	// The point is two-dimensional, so its Y is the map's z.
	const CPointF& point = graphics->GetPositions().GetPosition(m_CurrentSlot);
	graphics->SetPositionPoint(m_CurrentSlot, CPointF(point.GetX() + dx, point.GetY() + dz));
	ApplyPositions(*m_Selected);
}

// Works in degrees and wraps once at the top: a point at 350 degrees turned by 15 reaches 365,
// becomes 5 and returns as about 0.087 radians.
float CNudgeIdler::TurnRadians(float radians, float degrees)
{
	float turned = radians * 57.29577791868205f + degrees;
	if (turned >= 360.0f)
		turned -= 360.0f;
	return turned / 360.0f * 6.2831855f;
}

void CNudgeIdler::Rotate(float degrees)
{
	if (!CanEditSlot())
		return;
	CProvinceGraphics* graphics = GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId());
	graphics->SetPointRotation(m_CurrentSlot, TurnRadians(graphics->GetPositions().GetRotation(m_CurrentSlot), degrees));
	ApplyPositions(*m_Selected);
}

// With a group the box is selected and ShowPositionValues reads the slot back from it, so the
// boxes stay the one source of the current slot.
void CNudgeIdler::ChooseSlot(int slot)
{
	if (m_SlotGroup)
		m_SlotGroup->Select(std::to_string(slot));
	else
		m_CurrentSlot = slot;
	ShowPositionValues();
}

// Every change of a slot ends here. The places for the models are worked out again first, and only
// then are the existing models put on them.
void CNudgeIdler::ApplyPositions(CProvince& province)
{
	if (CIdlerMap* shown = GetShownMap(); shown != nullptr && CMap::GetInstance() != nullptr)
	{
		if (CProvinceGraphics* graphics = shown->GetMap().GetProvinceGraphics(province.GetId()))
		{
			graphics->PlaceModelSlots(*CMap::GetInstance());
			graphics->PlaceExistingModels();
		}
		shown->GetMap().UpdateProvinceName(province.GetId());
	}
	MarkMapDirtyA();
	// The unit's location is set again although the province is the same, so that it follows the
	// changed slot.
	MoveTestUnit(province);
	ShowPositionValues();
}

void CNudgeIdler::MoveTestUnit(CProvince& province)
{
	// The army goes to sea zones and the navy to land, where a unit of the other kind never stands, so that the
	// test unit never hides a unit of the game.
	CUnit* unit = province.IsLand() ? static_cast<CUnit*>(m_TestNavy.get()) : GetTestArmy();
	if (unit != nullptr)
		unit->SetLocation(&province, true);
}

void CNudgeIdler::ShowPositionValues()
{
	if (m_SlotGroup)
	{
		// The slot is worked out anew from the boxes; if none is checked it stays NO_SLOT and
		// edits are refused.
		m_CurrentSlot = NO_SLOT;
		for (int slot = 0; slot < SLOT_COUNT; ++slot)
		{
			const CCheckBox* box = m_SlotBoxes[static_cast<std::size_t>(slot)];
			if (box != nullptr && box->IsChecked())
				m_CurrentSlot = slot;
		}
	}
	ShowPoint();
	// In the check map mode another slot means other bytes to draw. This also renews the misplaced
	// marks, so the warning is updated after it.
	if (m_CheckMapMode == MAP_MODE_PLACEMENT_CHECK)
		ShowCheckMode();
	ShowWarning();
}

void CNudgeIdler::ShowWarning() const
{
	CGuiObject* warning = m_Window != nullptr ? m_Window->Find(GUI_KIND_ICON, "nudge_warning") : nullptr;
	if (warning == nullptr)
		return;
	if (m_Selected != nullptr && (GetCheck(m_CurrentSlot, m_Selected->GetId()) & CHECK_MISPLACED) != 0)
		warning->Show();
	else
		warning->Hide();
}

void CNudgeIdler::ShowPoint()
{
	if (!CanEditSlot())
		return;
	const CProvincePositions& positions = GetShownMap()->GetMap().GetProvinceGraphics(m_Selected->GetId())->GetPositions();
	// The fraction is cut off, so 1.5708 radians shows as 90.
	SetWindowText("nudge_rotation", std::to_string(static_cast<int>(positions.GetRotation(m_CurrentSlot) * 57.29577791868205f)));
	SetWindowText("nudge_x", FloatToStringN(positions.GetPosition(m_CurrentSlot).GetX(), 3));
	SetWindowText("nudge_z", FloatToStringN(positions.GetPosition(m_CurrentSlot).GetY(), 3));
	SetWindowText("nudge_height", FloatToStringN(positions.GetHeight(m_CurrentSlot), 2));
}

void CNudgeIdler::SetWindowText(const char* name, const std::string& text) const
{
	if (auto* box = m_Window != nullptr ? dynamic_cast<CTextBox*>(m_Window->Find(GUI_KIND_TEXTBOX, name)) : nullptr)
		box->SetText(text);
}

std::string CNudgeIdler::GetWindowText(const char* name) const
{
	const auto* box = m_Window != nullptr ? dynamic_cast<CTextBox*>(m_Window->Find(GUI_KIND_TEXTBOX, name)) : nullptr;
	return box != nullptr ? box->GetText() : std::string();
}

// A slot or province out of range reads as zero, the same as no mark, so callers need no check of
// their own.
std::uint8_t CNudgeIdler::GetCheck(int slot, int provinceId) const
{
	if (slot < 0 || slot >= SLOT_COUNT || provinceId < 0)
		return 0;
	const std::vector<std::uint8_t>& checks = m_Checks[static_cast<std::size_t>(slot)];
	return static_cast<std::size_t>(provinceId) < checks.size() ? checks[static_cast<std::size_t>(provinceId)] : 0;
}

void CNudgeIdler::SetCheck(int slot, int provinceId, std::uint8_t value)
{
	if (slot < 0 || slot >= SLOT_COUNT || provinceId < 0)
		return;
	std::vector<std::uint8_t>& checks = m_Checks[static_cast<std::size_t>(slot)];
	if (static_cast<std::size_t>(provinceId) < checks.size())
		checks[static_cast<std::size_t>(provinceId)] = value;
}

void CNudgeIdler::OnToggleCheck()
{
	if (m_Selected == nullptr || m_CurrentSlot == NO_SLOT)
		return;
	// Any mark, a misplaced one included, is cleared rather than approved; only an empty byte
	// becomes CHECK_APPROVED. In the check map mode the next line checks the positions again and
	// may put a misplaced mark back.
	SetCheck(m_CurrentSlot, m_Selected->GetId(), GetCheck(m_CurrentSlot, m_Selected->GetId()) == 0 ? CHECK_APPROVED : 0);
	if (m_CheckMapMode == MAP_MODE_PLACEMENT_CHECK)
		ShowCheckMode();
	ShowWarning();
}

void CNudgeIdler::OnToggleCheckMapMode()
{
	if (m_CheckMapMode == MAP_MODE_PLACEMENT_CHECK)
	{
		// Zero only records that the check mode is off; the map itself goes back to the terrain
		// mode.
		m_CheckMapMode = 0;
		if (CIdlerMap* shown = GetShownMap(); shown != nullptr && !shown->SetMapMode(MAP_MODE_TERRAIN))
			CLog("nudge", __LINE__, LOG_GRAPHICS) << shown->GetMap().GetError() << std::endl;
		return;
	}
	m_CheckMapMode = MAP_MODE_PLACEMENT_CHECK;
	ShowCheckMode();
}

// The bytes of the current slot, or of slot 0 without one, are handed over and checked before the
// map mode is set, so that it is drawn from fresh marks.
void CNudgeIdler::ShowCheckMode()
{
	SetPlacementCheckBytes(&m_Checks[static_cast<std::size_t>(m_CurrentSlot == NO_SLOT ? 0 : m_CurrentSlot)]);
	CheckPositions();
	if (CIdlerMap* shown = GetShownMap(); shown != nullptr && !shown->SetMapMode(MAP_MODE_PLACEMENT_CHECK))
		CLog("nudge", __LINE__, LOG_GRAPHICS) << shown->GetMap().GetError() << std::endl;
}

void CNudgeIdler::OnToggleGoTo()
{
	m_Tools->ToggleGotoBox();
}

// Looks for badly placed port and city points, in sea provinces only. A port point must have land
// on it or beside it, and a city point must lie in its own province. The other slots keep their
// marks.
void CNudgeIdler::CheckPositions()
{
	const CMap* map = CMap::GetInstance();
	const CIdlerMap* shown = GetShownMap();
	if (map == nullptr || shown == nullptr)
		return;
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
	{
		const CProvinceTemplate* sea = province != nullptr ? province->GetTemplate() : nullptr;
		const CProvinceGraphics* graphics = sea != nullptr ? shown->GetMap().GetProvinceGraphics(province->GetId()) : nullptr;
		// The template is called sea before this test, but only here are land provinces left out.
		if (graphics == nullptr || sea->IsLand())
			continue;
		const int id = province->GetId();
		// Only the misplaced bit changes, so an approval given by hand survives the check.
		const auto mark = [this, id](int slot, bool misplaced) {
			const std::uint8_t check = GetCheck(slot, id);
			SetCheck(slot, id, misplaced ? check | CHECK_MISPLACED : check & ~CHECK_MISPLACED);
		};
		// A sea zone without a coast has no port to judge, so its port mark is not touched.
		if (sea->TouchesLand())
		{
			const CPointF& port = graphics->GetPositions().GetPosition(NUDGE_PORT_SLOT);
			// The point itself and its four neighbours one unit away: a port at (10.4, 7.9) tries
			// (10, 7), (11, 7), (10, 8), (9, 7) and (10, 6) after truncation, and one hit is
			// enough.
			const std::pair<float, float> tries[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
			bool onLand = false;
			for (const auto& [dx, dz] : tries)
				onLand = onLand || NudgeLandAt(*map, port.GetX() + dx, port.GetY() + dz) != nullptr;
			mark(NUDGE_PORT_SLOT, !onLand);
		}
		const CPointF& city = graphics->GetPositions().GetPosition(NUDGE_CITY_SLOT);
		const int x = static_cast<int>(city.GetX());
		const int z = static_cast<int>(city.GetY());
		const CProvinceTemplate::SBox& box = sea->GetBoundingBox();
		// The box counts its far sides as inside. It is tested first, so the map is asked for a
		// province id only at points within it.
		const bool inside = x >= box.x && x <= box.x + box.width && z >= box.y && z <= box.y + box.height;
		mark(NUDGE_CITY_SLOT, !inside || map->GetProvinceIdAt(x, z) != id);
	}
}

void CNudgeIdler::Leave()
{
	// Leaving the editor ends the program, as there is no other screen to return to from here.
	CIdler::Leave();
	m_Application.RequestQuit();
}

CTooltipInfo CNudgeIdler::BuildTooltip(const CGuiObject& element)
{
	(void)element;
	// An empty tooltip for every element.
	return CTooltipInfo();
}
