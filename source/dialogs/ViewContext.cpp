/*
 * Gives dialogs one place to reach the session, the player, sounds, popups and the map mode.
 * Commands and sounds are dropped when there is no session or sound system to take them. Popups
 * handed over are owned here until a sweep finds them inactive or all are deleted.
 */
#include "dialogs/ViewContext.h"

#include "application/Idler.h"
#include "application/IdlerMap.h"
#include "core/SoundSystem.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiControl.h"
#include "maprender/GameGuiManager.h"
#include "maprender/MaskedShieldObject.h"
#include "maprender/ProvinceColours.h"
#include "network/Command.h"
#include "network/Session.h"

#include <algorithm>

CViewContext::CViewContext(CIdler& state, CGuiManager& gui, CScene* parent)
	: m_State(state)
	, m_Gui(gui)
	, m_Parent(parent != nullptr ? parent : &gui.GetScene())
{
}

CViewContext::~CViewContext() = default;

CGameGuiManager* CViewContext::GetGameGui() const
{
	return dynamic_cast<CGameGuiManager*>(&m_Gui);
}

CSession* CViewContext::GetSession() const
{
	return m_State.GetSession();
}

void CViewContext::PostCommand(std::unique_ptr<CCommand> command)
{
	// release() passes ownership to the session; with no session the command is destroyed on
	// return.
	if (CSession* session = GetSession())
		session->PostCommand(command.release());
}

const CCountryTag& CViewContext::GetPlayerTag() const
{
	return CGameState::GetInstance()->GetPlayerTag();
}

void CViewContext::AddPopup(std::unique_ptr<CGuiHandler> popup)
{
	m_Popups.push_back(std::move(popup));
}

void CViewContext::SweepPopups()
{
	std::vector<CGuiHandler*> inactive;
	// Goes by index and rereads the size, so a popup added during AdvanceFrame can't invalidate
	// the loop and gets its first frame in the same sweep.
	for (std::size_t i = 0; i < m_Popups.size(); ++i)
	{
		m_Popups[i]->AdvanceFrame();
		if (!m_Popups[i]->IsActive())
			inactive.push_back(m_Popups[i].get());
	}
	std::erase_if(m_Popups, [&inactive](const std::unique_ptr<CGuiHandler>& popup) {
		return std::find(inactive.begin(), inactive.end(), popup.get()) != inactive.end();
	});
}

void CViewContext::DeleteAllPopups()
{
	m_Popups.clear();
}

void CViewContext::PlaceUnderIcons(CFixedWindow& window, const std::string& group)
{
	m_UnderIcons.Place(window, group);
}

void CViewContext::KeepUnderIcons(CFixedWindow& window, const std::string& group)
{
	m_UnderIcons.Keep(window, group);
}

void CViewContext::PlaySound(const std::string& name)
{
	CSoundSystem* sounds = GetSoundSystem();
	if (sounds == nullptr)
		return;
	const std::int32_t index = sounds->GetSoundIndex(name, true);
	if (index >= 0)
		sounds->Play(index);
}

void CViewContext::SetFlagElement(CGuiObject* element, int countryIndex)
{
	CMaskedShieldObject::ShowFlagOn(element, countryIndex);
}

void CViewContext::SetPeaceMapMode(bool enter)
{
	// Leaving a mode that was never entered must not put back a stale m_ModeBeforePeace.
	if (!enter && !m_PeaceMapMode)
		return;
	CIdlerMap* map = m_State.GetShownMap();
	// The mode is remembered on the first entry only. From mode 3, entering twice and then leaving
	// returns to 3; storing it again would keep the peace mode itself.
	if (enter && !m_PeaceMapMode)
		m_ModeBeforePeace = map != nullptr ? map->GetMapMode() : 0;
	if (map != nullptr)
		map->SetMapMode(enter ? MAP_MODE_PEACE : m_ModeBeforePeace);
	m_PeaceMapMode = enter;
}
