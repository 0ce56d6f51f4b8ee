/*
 * Draws one frame of the current viewport and scene, and keeps the multiplayer pause with its
 * countdown. Frame passes the view set by SetView to DrawFrame. The request methods only post
 * commands to the session; the pause flags change in OnMultiplayerPause, which reads the remaining
 * time through GetPauseCountdown.
 */
#include "application/EngineIdler.h"

#include "application/EngineApplication.h"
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

CSession* CEngineIdler::GetSession() const
{
	const CEngineApplication* application = GetApplication();
	return application != nullptr ? application->GetSession() : nullptr;
}

void CEngineIdler::Frame(bool)
{
	DrawFrame(m_Viewport, m_Scene);
}

void CEngineIdler::DrawFrame(CViewport* viewport, CScene* scene)
{
	CGraphics* graphics = GetGraphics();
	if (graphics == nullptr || !graphics->RestoreDevice())
		return;
	graphics->BeginScene(false);
	graphics->Clear();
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

void CEngineIdler::SetView(CViewport* viewport, CScene* scene)
{
	m_Viewport = viewport;
	m_Scene = scene;
	if (viewport != nullptr && scene != nullptr)
		viewport->GetObjects().push_back(&scene->GetRoot());
}

int CEngineIdler::GetPauseCountdown() const
{
	if (!m_Paused || !m_Multiplayer)
		return m_PauseCountdown;
	// With a countdown of 30 and 12 elapsed this gives 18; at 45 elapsed the clamp holds it at 0.
	const int elapsed = static_cast<int>(CSystemInterface::GetTime() - m_PauseStart);
	return std::clamp(m_PauseCountdown - elapsed, 0, m_PauseCountdown);
}

void CEngineIdler::OnMultiplayerPause(bool forced, const std::string& playerName)
{
	if (!m_Paused)
	{
		m_PausingPlayer = playerName;
		m_PauseStart = CSystemInterface::GetTime();
		m_PauseCountdown = PAUSE_HOLD_SECONDS;
	}
	if (!forced)
	{
		// Another player's toggle is refused until the countdown reaches 0; the pausing player may
		// resume before that, but an unforced call does not end a forced pause.
		if (m_ForcedPause || (GetPauseCountdown() != 0 && playerName != m_PausingPlayer))
			return;
		// Stores the remainder while m_Paused is still set, since GetPauseCountdown stops
		// subtracting once it is cleared.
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
	// A forced call during an ordinary pause lands here too and turns it into a forced one,
	// keeping its start time and player.
	m_Paused = true;
	m_ForcedPause = true;
}

void CEngineIdler::RequestMultiplayerPause()
{
	CSession* session = GetSession();
	if (m_Multiplayer && session != nullptr)
		session->PostCommand(new CPauseGameCommand(CGameState::GetInstance()->GetLocalPlayer(), false, false));
}

void CEngineIdler::DecreaseGameSpeed()
{
	CSession* session = GetSession();
	if (!m_Multiplayer || session == nullptr || !session->IsHosting())
		return;
	session->PostCommand(new CDecreaseGameSpeedCommand());
	GetSoundSystem()->PlayByName("click");
}
