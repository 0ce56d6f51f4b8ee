#include "application/Idler.h"

#include "application/EngineApplication.h"
#include "application/IdlerMap.h"
#include "map/Province.h"
#include "maprender/GraphicalMap.h"
#include "maprender/ProvinceGraphics.h"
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

CIdler::CIdler() = default;

CIdler::~CIdler()
{
	if (CGameState* state = CGameState::GetInstanceIfCreated(); state != nullptr && state->HasIdler() && state->GetIdler() == this)
		state->SetIdler(nullptr);
}

void CIdler::ShowMap(std::unique_ptr<CGraphicalMap> map, int screenWidth, int screenHeight)
{
	m_Map.reset();
	if (!map)
		return;
	m_Map = std::make_unique<CIdlerMap>(std::move(map), screenWidth, screenHeight);
	m_Map->SetInputDevices(m_Mouse, m_Keyboard);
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

void CIdler::Frame(bool step)
{
	(void)step;
	const double now = CSystemInterface::GetTime();
	const float elapsed = m_LastFrame < 0.0 ? 0.0f : static_cast<float>(now - m_LastFrame);
	m_LastFrame = now;
	if (m_Map && !m_Map->Frame(elapsed))
		CLog("engineidler", __LINE__, LOG_GRAPHICS) << "The map's colours could not be drawn again" << std::endl;
	DrawFrame(m_Viewport, m_Scene, this);
}

void CIdler::Draw()
{
	if (m_Map)
		m_Map->Draw(static_cast<float>(CSystemInterface::GetTime()));
}

void CIdler::MarkMapDirtyA()
{
	if (m_Map)
		m_Map->MarkColoursDirty();
}

void CIdler::RequestRefresh(int kind, int provinceId)
{
	if (!m_Map)
		return;
	m_Map->RequestRefresh(kind);
	if ((kind & CProvince::REFRESH_PROVINCE) != 0)
		m_Map->GetMap().RefreshProvince(provinceId);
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

CSession* CIdler::GetSession() const
{
	const CEngineApplication* application = GetApplication();
	return application != nullptr ? application->GetSession() : nullptr;
}

void CIdler::DrawFrame(CViewport* viewport, CScene* scene, CIdler* state)
{
	CGraphics* graphics = GetGraphics();
	if (graphics == nullptr || !graphics->RestoreDevice())
		return;
	graphics->BeginScene(false);
	graphics->Clear();
	if (state != nullptr)
		state->Draw();
	if (viewport != nullptr && scene != nullptr)
	{
		scene->Update();
		graphics->RenderScene(*viewport, *scene, false);
	}
	graphics->RenderInterface(false);
	graphics->RenderTopLayer(false);
	graphics->EndScene();
	graphics->Present();
}

void CIdler::SetView(CViewport* viewport, CScene* scene)
{
	m_Viewport = viewport;
	m_Scene = scene;
	if (viewport != nullptr && scene != nullptr)
		viewport->GetObjects().push_back(&scene->GetRoot());
}

int CIdler::GetPauseCountdown() const
{
	if (!m_Paused || !m_Multiplayer)
		return m_PauseCountdown;
	const int elapsed = static_cast<int>(CSystemInterface::GetTime() - m_PauseStart);
	return std::clamp(m_PauseCountdown - elapsed, 0, m_PauseCountdown);
}

void CIdler::OnMultiplayerPause(bool forced, const std::string& playerName)
{
	if (!m_Paused)
	{
		m_PausingPlayer = playerName;
		m_PauseStart = CSystemInterface::GetTime();
		m_PauseCountdown = PAUSE_HOLD_SECONDS;
	}
	if (!forced)
	{
		if (m_ForcedPause || (GetPauseCountdown() != 0 && playerName != m_PausingPlayer))
			return;
		if (m_Paused)
			m_PauseCountdown = GetPauseCountdown();
		m_Paused = !m_Paused;
		return;
	}
	if (m_ForcedPause && m_Paused)
	{
		m_PauseCountdown = GetPauseCountdown();
		m_Paused = false;
		m_ForcedPause = false;
		return;
	}
	m_Paused = true;
	m_ForcedPause = true;
}

void CIdler::RequestMultiplayerPause()
{
	CSession* session = GetSession();
	if (m_Multiplayer && session != nullptr)
		session->PostCommand(new CPauseGameCommand(CGameState::GetInstance()->GetLocalPlayer(), false, false));
}

void CIdler::DecreaseGameSpeed()
{
	CSession* session = GetSession();
	if (!m_Multiplayer || session == nullptr || !session->IsHosting())
		return;
	session->PostCommand(new CDecreaseGameSpeedCommand());
	GetSoundSystem()->PlayByName("click");
}
