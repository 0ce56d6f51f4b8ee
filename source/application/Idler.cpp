/*
 * Runs what the program's states share: the frame, the popups, the selection, the map view and the
 * multiplayer pause. Frame updates the popups and requests, applies the queued selection, advances
 * the map by the time passed and then draws. Popups closed and selections queued in between are
 * dealt with at those fixed points, so that no list changes under a walk. The calls that concern
 * the map do nothing while none is shown. Init and Leave bracket the life of the tooltip window,
 * which the destructor does not release.
 */
#include "application/Idler.h"

#include "application/ElementScreenPosition.h"
#include "application/EngineApplication.h"
#include "application/EventPopup.h"
#include "application/IdlerMap.h"
#include "application/InGameViews.h"
#include "application/Popup.h"
#include "application/ScreenshotWriter.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticRequests.h"
#include "effects/EventWindow.h"
#include "gamestate/MessageIcon.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "gui/GuiManager.h"
#include "map/Province.h"
#include "map/ProvinceTemplate.h"
#include "maprender/GraphicalMap.h"
#include "maprender/MaskedShieldObject.h"
#include "maprender/ProvinceGraphics.h"
#include "military/Unit.h"
#include "core/InterfaceClock.h"
#include "core/Log.h"
#include "core/SoundSystem.h"
#include "core/SystemInterface.h"
#include "gamestate/DecreaseGameSpeedCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/PauseGameCommand.h"
#include "graphics/Graphics.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"
#include "network/Session.h"

#include <algorithm>

namespace
{
const char* const TOOLTIP_WINDOW = "ToolTip";
// The only message whose "go to" selects its province.
const char* const BUILDING_DONE = "BUILDING_DONE";
constexpr int SKILL_ICON_OFFSET = 3;
// Below this share of the screen's height a tooltip hangs above its point; elsewhere it starts this far below.
constexpr double TOOLTIP_LOW_SCREEN_SHARE = 0.8;
constexpr int TOOLTIP_BELOW_OFFSET = 64;
constexpr int LAST_SKILL_ICON = 6;

// Takes the value's node out of the list: only marked while the list is being walked.
void RemoveListValue(CList<CPopup*>& list, CPopup* value)
{
	// A node already marked as removed may still hold the value, so it is passed over. A value
	// that is not in the list leaves it unchanged, which lets callers try both popup lists.
	for (CList<CPopup*>::Node* node = list.GetHead(); node != nullptr; node = node->m_Next)
	{
		if (node->m_Value == value && !node->m_Removed)
		{
			list.Remove(node);
			return;
		}
	}
}
}

CIdler::CIdler() = default;

CIdler::~CIdler()
{
	// Leave has deleted the windows; the nodes go with the lists.
	DeletePopups();
	m_Selection.Clear();
	// Another idler may have taken this one's place by now; its registration must stay.
	if (CGameState* state = CGameState::GetInstanceIfCreated(); state != nullptr && state->HasIdler() && state->GetIdler() == this)
		state->SetIdler(nullptr);
}

void CIdler::ShowMap(std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight)
{
	// The old map view goes first, so a null map simply takes the shown one away.
	m_Map.reset();
	if (!map)
		return;
	m_Map = std::make_unique<CIdlerMap>(std::move(map), screenWidth, screenHeight, m_Selection);
	// The devices may have been set before there was a map, so they are handed on here;
	// SetInputDevices covers the other order.
	m_Map->SetInputDevices(m_Mouse, m_Keyboard);
}

std::unique_ptr<CGraphicalMap> CIdler::TakeShownMap()
{
	if (!m_Map)
		return nullptr;
	// The map is released from its view before the view is destroyed, so it survives and belongs
	// to the caller.
	std::unique_ptr<CGraphicalMap> map = m_Map->ReleaseMap();
	m_Map.reset();
	return map;
}

SPoint CIdler::GetMousePosition() const
{
	return m_Mouse != nullptr ? m_Mouse->GetPosition() : SPoint{};
}

void CIdler::SetInputDevices(CMouse* mouse, CKeyboard* keyboard)
{
	m_Mouse = mouse;
	m_Keyboard = keyboard;
	if (m_Map)
		m_Map->SetInputDevices(mouse, keyboard);
}

void CIdler::QueueInputEvent(const CInputEvent& event)
{
	if (m_Map)
		m_Map->QueueInputEvent(event);
}

void CIdler::Init()
{
	CGuiManager* gui = GetGui();
	// Without the interface or the window's type there is no tooltip window: the pointer stays as
	// it was, and Leave tests it for null.
	if (gui == nullptr || gui->FindType(TOOLTIP_WINDOW) == nullptr)
		return;
	m_TooltipWindow = gui->CreateWindow(TOOLTIP_WINDOW);
	if (m_TooltipWindow != nullptr)
		m_TooltipWindow->Hide();
}

void CIdler::Leave()
{
	// The pointer is cleared after the release, so a second Leave finds nothing to release again.
	if (m_TooltipWindow != nullptr)
	{
		m_TooltipWindow->Hide();
		m_TooltipWindow->Release();
		m_TooltipWindow = nullptr;
	}
	DeletePopups();
}

CGuiManager* CIdler::GetGui() const
{
	return GetGuiManager();
}

const CCountryTag& CIdler::GetPlayerTag() const
{
	return CGameState::GetInstance()->GetPlayerTag();
}

void CIdler::AddPopup(std::unique_ptr<CPopup> popup)
{
	// The list holds plain pointers: ownership passes to it here and ends with the delete in
	// DeletePopups or UpdatePopupsAndRequests.
	m_Popups.PushBack(popup.release());
}

void CIdler::DeletePopups()
{
	// Walks a copy, since the nodes are taken out on the way. Both lists may point at the same
	// popup, so both have to let go of it before it is deleted.
	for (CPopup* popup : m_Popups.ToVector())
	{
		RemoveListValue(m_Popups, popup);
		RemoveListValue(m_SecondWindows, popup);
		delete popup;
	}
}

void CIdler::AddEventWindow(std::unique_ptr<CEventWindow> window)
{
	AddPopup(std::make_unique<CEventPopup>(std::move(window), *this));
}

bool CIdler::HasEventWindow(const CEvent& event) const
{
	// Compares addresses, not contents: only a window of this very event object counts.
	return FindNewestPopup<const CEventPopup>(m_Popups, [&event](const CEventPopup& shown) { return &shown.GetEventWindow().GetEvent() == &event; }) !=
		nullptr;
}

void CIdler::AddMessageIcon(std::unique_ptr<CMessageIcon> icon)
{
	m_MessageIcons.Add(std::move(icon));
}

void CIdler::UpdatePopupsAndRequests()
{
	// Closed popups are gathered during the walk and deleted after it, so no popup is destroyed
	// while the list is walked here. A popup that a later one closes has already been asked and
	// waits for the next frame.
	std::vector<CPopup*> closed;
	for (CPopup* popup : m_Popups)
	{
		popup->Update();
		if (popup->IsClosed())
			closed.push_back(popup);
	}
	for (CPopup* popup : closed)
	{
		RemoveListValue(m_Popups, popup);
		RemoveListValue(m_SecondWindows, popup);
		delete popup;
	}
	m_MessageIcons.Update();
	if (CGameState::GetInstanceIfCreated() != nullptr)
		NDiplomaticRequests::AnswerLocalPlayer();
}

void CIdler::AddToSelection(CTooltipSource* item)
{
	// The selection decides through CanAdd what may join it; a refused item is dropped silently.
	if (item != nullptr && m_Selection.CanAdd(item))
		m_Selection.Select(item);
}

void CIdler::DeselectLater(CTooltipSource* item)
{
	// Null stands for the whole selection, as it does in RemoveFromSelection.
	if (item == nullptr)
		m_DeselectAll = true;
	else
		m_DeselectLater.push_back(item);
}

void CIdler::RemoveFromSelection(CTooltipSource* item)
{
	if (item != nullptr)
	{
		// The queues must forget the item as well: left in m_SelectLater, it would be selected
		// again by the next ApplyQueuedSelection.
		m_Selection.Remove(item);
		std::erase(m_DeselectLater, item);
		if (m_SelectLater == item)
			m_SelectLater = nullptr;
		return;
	}
	// With null, the items leave one by one from the head, and both queues stay as they are.
	while (!m_Selection.IsEmpty())
		m_Selection.Remove(m_Selection.GetHead()->m_Value);
}

void CIdler::ClearSelection()
{
	m_Selection.Clear();
}

void CIdler::ApplyQueuedSelection()
{
	// Deselecting comes before selecting, so a replacement can queue both for the same frame and
	// the new item remains.
	if (m_DeselectAll)
		RemoveFromSelection(nullptr);
	// The queue is swapped out first, because RemoveFromSelection erases from m_DeselectLater.
	// Each pointer is only compared with the selected items, so one that is no longer selected is
	// passed over without being used.
	for (CTooltipSource* item : std::exchange(m_DeselectLater, {}))
	{
		for (CTooltipSource* selected : m_Selection)
		{
			if (selected == item)
			{
				RemoveFromSelection(item);
				// The removal has changed the list being walked, so the walk must stop here.
				break;
			}
		}
	}
	m_DeselectAll = false;
	// An item queued both ways that was selected ends up unselected, because its removal above has
	// set m_SelectLater to null. Had it not been selected, it would be added here.
	if (m_SelectLater != nullptr)
		AddToSelection(m_SelectLater);
	m_SelectLater = nullptr;
}

bool CIdler::IsOnlySelected(const CProvince& province) const
{
	// The count is tested first, so the head is read only when there is one.
	return m_Selection.GetCount() == 1 && m_Selection.GetHead()->m_Value == &province;
}

void CIdler::SelectProvinceById(int provinceId)
{
	// An id of 0 or below, an unknown id and a province already selected alone all leave the
	// selection untouched.
	CProvince* province = provinceId > 0 ? CGameState::GetInstance()->FindProvince(provinceId) : nullptr;
	if (province == nullptr || IsOnlySelected(*province))
		return;
	ClearSelection();
	AddToSelection(province);
}

void CIdler::CenterCameraOn(const CProvince& province)
{
	if (m_Map == nullptr || province.GetTemplate() == nullptr)
		return;
	const CPointF& at = province.GetTemplate()->GetTextPosition();
	CMapCamera& camera = m_Map->GetCamera();
	// The second coordinate of the text position is the map's z. The height keeps the value the
	// camera is already heading for, so centring does not change the zoom.
	camera.CenterOn(SVector3{at.GetX(), camera.GetDesiredEye().y, at.GetY()});
}

void CIdler::GotoUnit(CId& unit)
{
	SelectOnly(unit);
	// An object that is no unit casts to null, and then neither the selection nor the camera
	// changes.
	auto* selected = dynamic_cast<CUnit*>(&unit);
	if (selected != nullptr && selected->GetLocation() != nullptr)
		CenterCameraOn(*selected->GetLocation());
}

void CIdler::SelectOnly(CId& unit)
{
	auto* selected = dynamic_cast<CUnit*>(&unit);
	if (selected == nullptr)
		return;
	ClearSelection();
	AddToSelection(selected);
}

void CIdler::GoToProvinceById(int provinceId)
{
	if (const CProvince* province = CGameState::GetInstance()->FindProvince(provinceId))
		CenterCameraOn(*province);
}

bool CIdler::GoToMessage(const CMessageValue& message)
{
	// The selection is cleared for every message, even one that leads nowhere, and true is
	// returned on every path.
	ClearSelection();
	if (message.GetType() == nullptr || message.GetType()->GetName() != BUILDING_DONE)
		return true;
	const CProvince* province = message.GetProvince();
	if (province == nullptr)
	{
		// A message without a province leads to a capital instead: that of the first country when
		// its tag is valid, otherwise that of the second.
		const CCountryTag& tag = message.GetFirstCountry().IsValid() ? message.GetFirstCountry() : message.GetSecondCountry();
		const CCountry* country = NCommandFields::FindCountry(tag);
		province = country != nullptr ? CGameState::GetInstance()->FindProvince(country->GetCapital()) : nullptr;
	}
	if (province == nullptr)
		return true;
	if (!IsOnlySelected(*province))
	{
		SelectProvinceById(province->GetId());
		// The province view opens only for a province that the player controls and that is not
		// besieged; the camera goes there in either case.
		if (province->GetController().GetIndex() == GetPlayerTag().GetIndex() && !province->HasSiege())
			ShowProvinceView(province->GetId());
	}
	CenterCameraOn(*province);
	return true;
}

int CIdler::GetSkillIconFrame(int skill)
{
	// Skills up to 3 show frame 0, a skill of 5 shows frame 2, and skills from 9 upwards show
	// frame 6.
	return std::clamp(skill - SKILL_ICON_OFFSET, 0, LAST_SKILL_ICON);
}

void CIdler::Frame(bool step)
{
	(void)step;
	UpdatePopupsAndRequests();
	ApplyQueuedSelection();
	const double now = CInterfaceClock::GetSeconds();
	// A negative m_LastFrame marks that no frame came before; the first one then counts as zero
	// seconds instead of the clock's whole reading.
	const float elapsed = m_LastFrame < 0.0 ? 0.0f : static_cast<float>(now - m_LastFrame);
	m_LastFrame = now;
	if (m_Map && !m_Map->Frame(elapsed))
		CLog("engineidler", __LINE__, LOG_GRAPHICS) << "The map's colours could not be drawn again" << std::endl;
	DrawFrame(m_Viewport, m_Scene, this);
}

void CIdler::Draw()
{
	if (m_Map)
		m_Map->Draw(static_cast<float>(GetAnimationSeconds()));
}

double CIdler::GetAnimationSeconds() const
{
	return CInterfaceClock::GetSeconds();
}

void CIdler::MarkMapDirtyA()
{
	if (m_Map)
		m_Map->MarkColoursDirty();
}

void CIdler::RequestRefresh(int kind, int provinceId)
{
	// The kinds add up as flags until they are taken. The list of provinces stays bounded: once it
	// is full, a request for province 12 is not stored but overwrites the first entry with -1, as
	// a request for -1 does on a list with entries. An id of 0 adds nothing.
	m_InterfaceFlags |= kind;
	if (provinceId > 0 && m_RefreshProvinces.size() < MAX_REFRESH_PROVINCES)
		m_RefreshProvinces.push_back(provinceId);
	else if (provinceId > 0 || (provinceId == -1 && !m_RefreshProvinces.empty()))
		m_RefreshProvinces.front() = -1;
	else if (provinceId == -1)
		m_RefreshProvinces.push_back(-1);
	// The request is recorded above even when there is no map to pass it on to.
	if (!m_Map)
		return;
	m_Map->RequestRefresh(kind);
	if ((kind & CProvince::REFRESH_PROVINCE) != 0)
		m_Map->GetMap().RefreshProvince(provinceId);
}

void CIdler::UpdateProvinceName(int provinceId)
{
	if (m_Map)
		m_Map->GetMap().UpdateProvinceName(provinceId);
}

void CIdler::ShowMessageMapText(const CProvince& province, const std::string& text)
{
	if (m_Map)
		m_Map->GetMap().AddMapText(province.GetId(), "MessageMapText", CProvinceGraphics::SLOT_CITY, true, text);
}

void CIdler::ShowCombatMapText(const CProvince& province, int slot, const std::string& text)
{
	if (m_Map)
		m_Map->GetMap().AddMapText(province.GetId(), "CombatLoss", slot, false, text);
}

void CIdler::RedrawWinterMap()
{
	if (m_Map)
		m_Map->RedrawWinter();
}

void CIdler::OnNewDay()
{
	if (m_Map)
		m_Map->ApplySeasonColors();
}

void CIdler::RefreshMapModes(int provinceColourMode, int secondaryColourMode)
{
	if (m_Map)
		m_Map->RefreshMapModes(provinceColourMode, secondaryColourMode);
}

void CIdler::ReapplyControlMapModes()
{
	if (m_Map)
		m_Map->MarkSecondaryColoursDirty();
}

CSession* CIdler::GetSession() const
{
	const CEngineApplication* application = GetApplication();
	return application != nullptr ? application->GetSession() : nullptr;
}

void CIdler::DrawFrame(CViewport* viewport, CScene* scene, CIdler* state)
{
	CGraphics* graphics = GetGraphics();
	// A device that cannot be restored skips the whole frame before BeginScene, so no scene is
	// left open.
	if (graphics == nullptr || !graphics->RestoreDevice())
		return;
	graphics->BeginScene(false);
	graphics->Clear();
	if (state != nullptr)
		state->Draw();
	// The order of the calls is the order of the layers: the state's map first, then the scene,
	// the interface and the top layer.
	if (viewport != nullptr && scene != nullptr)
	{
		scene->Update();
		graphics->RenderScene(*viewport, *scene, false);
	}
	graphics->RenderInterface(false);
	graphics->RenderTopLayer(false);
	// The picture is complete here, and after Present the back buffer need no longer hold it.
	if (state != nullptr)
		state->WriteRequestedScreenshot(*graphics);
	graphics->EndScene();
	graphics->Present();
}

void CIdler::SetView(CViewport* viewport, CScene* scene)
{
	m_Viewport = viewport;
	m_Scene = scene;
	// The viewport keeps the address of the scene's root, so the scene must live as long as the
	// viewport draws it.
	if (viewport != nullptr && scene != nullptr)
		viewport->GetObjects().push_back(&scene->GetRoot());
}

int CIdler::GetPauseCountdown() const
{
	// The stored value runs down only during a multiplayer pause. With 20 stored, 5 elapsed leaves
	// 15, and 25 elapsed gives 0 rather than -5.
	if (!m_Paused || !m_Multiplayer)
		return m_PauseCountdown;
	const int elapsed = static_cast<int>(CSystemInterface::GetTime() - m_PauseStart);
	return std::clamp(m_PauseCountdown - elapsed, 0, m_PauseCountdown);
}

void CIdler::OnMultiplayerPause(const SPauseRequest& request)
{
	// A forced pause ignores requests. A repeat of the present state is dropped too, so a second
	// pause neither restarts the countdown nor changes who holds the pause.
	if (m_ForcedPause || m_Paused == request.pause)
		return;
	if (request.pause)
	{
		m_PausedBy = request;
		m_PauseStart = CSystemInterface::GetTime();
		m_PauseCountdown = PAUSE_HOLD_SECONDS;
		m_Paused = true;
		return;
	}
	// Read before m_Paused is cleared: afterwards GetPauseCountdown would return the stored value
	// without the time that has passed.
	m_PauseCountdown = GetPauseCountdown();
	m_Paused = false;
}

bool CIdler::MayLiftPause(const std::string& playerName) const
{
	// Until the countdown has run out only the player who paused may lift the pause; then anyone
	// may.
	return !m_Paused || GetPauseCountdown() == 0 || playerName == m_PausedBy.playerName;
}

void CIdler::RequestMultiplayerPause(bool pause, SPauseRequest::ECause cause, const std::string& subject)
{
	CSession* session = GetSession();
	if (!m_Multiplayer || session == nullptr)
		return;
	const CPlayerInfo& local = CGameState::GetInstance()->GetLocalPlayer();
	// The host's own lift is judged here, as the host judges every other machine's.
	if (!pause && session->IsHosting() && !MayLiftPause(local.GetName()))
		return;
	// Nothing changes here but the command queue: m_Paused is set in OnMultiplayerPause.
	session->PostCommand(new CPauseGameCommand(local, pause, cause, subject));
}

void CIdler::DecreaseGameSpeed()
{
	CSession* session = GetSession();
	if (!m_Multiplayer || session == nullptr || !session->IsHosting())
		return;
	session->PostCommand(new CDecreaseGameSpeedCommand());
	GetSoundSystem()->PlayByName("click");
}

namespace
{
	// Frames left before the next screenshot may be taken, shared by every state of the program.
	int g_ScreenshotCooldown = 0;
	constexpr int SCREENSHOT_COOLDOWN_FRAMES = 10;
}

bool CIdler::WriteRequestedScreenshot(CGraphics& graphics)
{
	// Without a device the path stays set, so the request waits for a later frame.
	if (m_ScreenshotPath.empty() || graphics.GetDevice() == nullptr)
		return false;
	std::string error;
	const bool written = WriteBackBufferPng(*graphics.GetDevice(), m_ScreenshotPath, error);
	if (!written)
		CLog("engineidler", __LINE__, LOG_ERROR) << "No screenshot: " << error << std::endl;
	// Cleared after a failure as well, so that it is logged once and not in every frame.
	m_ScreenshotPath.clear();
	return written;
}

bool CIdler::TakeScreenshot()
{
	bool attempted = false;
	CGraphics* graphics = GetGraphics();
	// The search for a free name comes last in the condition, so it runs only for a request that
	// could otherwise be met.
	if (m_ScreenshotRequested && g_ScreenshotCooldown == 0 && graphics != nullptr && graphics->GetDevice() != nullptr &&
		!FindFreeScreenshotName().empty())
	{
		std::string path;
		std::string error;
		if (WriteNumberedScreenshot(*graphics->GetDevice(), path, error))
		{
			m_LastScreenshot = path;
			CLog("orvidler", __LINE__, LOG_KERNEL_RELEASE) << "Screenshot taken: " << path << std::endl;
		}
		else
		{
			CLog("orvidler", __LINE__, LOG_KERNEL_RELEASE) << "Failed taking screenshot: " << error << std::endl;
			CLog("orvidler", __LINE__, LOG_VANTOR_ERROR) << "Screenshot error.  " << error << std::endl;
		}
		// A failed attempt starts the cooldown too. The count below already runs in this call: 10
		// becomes 9, the next nine calls refuse, and the tenth may take a picture again.
		g_ScreenshotCooldown = SCREENSHOT_COOLDOWN_FRAMES;
		attempted = true;
	}
	// A request made during the cooldown is dropped, not kept for later.
	m_ScreenshotRequested = false;
	if (g_ScreenshotCooldown > 0)
		--g_ScreenshotCooldown;
	return attempted;
}

CTooltipInfo CIdler::BuildTooltip(const CGuiObject& element)
{
	CTooltipInfo info;
	PlaceTooltip(info, GetElementScreenPosition(element), GetScreenHeight(), true);
	return info;
}

void CIdler::PlaceTooltip(CTooltipInfo& info, SPoint element, int screenHeight, bool relative)
{
	if (relative)
	{
		info.x = static_cast<std::int16_t>(info.x + element.x);
		info.y = static_cast<std::int16_t>(info.y + element.y);
	}
	// On a screen 1000 high the limit is 800: a point at 700 moves down to 764, while one at 850
	// keeps its place and has its first flag cleared.
	if (info.y > TOOLTIP_LOW_SCREEN_SHARE * screenHeight)
		info.flags[0] = 0;
	else
		info.y = static_cast<std::int16_t>(info.y + TOOLTIP_BELOW_OFFSET);
}

int CIdler::GetScreenHeight() const
{
	const CGuiManager* gui = GetGui();
	// With a height of 0, PlaceTooltip treats any point below the top edge as low on the screen.
	return gui != nullptr ? gui->GetScreenSize().y : 0;
}

void CIdler::BindCountryShield(CGuiControl& shield, int countryIndex)
{
	CMaskedShieldObject::ShowFlagOn(&shield, countryIndex);
}
