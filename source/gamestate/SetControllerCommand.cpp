/*
 * Moves a player from one country to another by changing three things: the player's country tag,
 * the primary local flag and the controller of each country involved. Execute looks the player up
 * by machine id, clears the flag, releases the old country and then assigns the new one, and this
 * order matters. Afterwards it reports the country's units as changed if the game is running, and
 * outside the tutorial it refreshes the map colours on a front-end screen.
 */
#include "gamestate/SetControllerCommand.h"

#include "core/Log.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "network/Session.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

namespace
{
// The map modes whose colours follow the controllers.
constexpr int CONTROLLER_PROVINCE_COLOUR_MODE = 13;
constexpr int CONTROLLER_SECONDARY_COLOUR_MODE = 0;
}

CSetControllerCommand::CSetControllerCommand()
	: CCommand(KEYWORD_SET_CONTROLLER)
{
}

CSetControllerCommand::CSetControllerCommand(const CCountryTag& country, const CCountryTag& other, int32_t machineId)
	: CCommand(KEYWORD_SET_CONTROLLER)
	, m_Country(country)
	, m_Other(other)
	, m_MachineId(machineId)
{
}

void CSetControllerCommand::WriteMembers(CScriptWriter& writer) const
{
	CCommand::WriteMembers(writer);
	writer.WriteInt(KEYWORD_MACHINEID, m_MachineId);
	writer.WriteString(KEYWORD_COUNTRY, m_Country.GetText());
	// When the key is left out, the reading side keeps its default tag, and Execute then releases
	// nothing.
	if (m_Other.IsValid())
		writer.WriteString(KEYWORD_OTHER, m_Other.GetText());
}

void CSetControllerCommand::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_MACHINEID:
		reader.ReadInt(m_MachineId);
		break;
	case KEYWORD_COUNTRY:
		m_Country = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		break;
	case KEYWORD_OTHER:
		m_Other = CountryDatabase::GetInstance()->FindValidTag(std::string(reader.GetValueText()));
		break;
	default:
		CCommand::ReadMember(reader, keyword);
		break;
	}
}

void CSetControllerCommand::Execute()
{
	CGameState* state = CGameState::GetInstance();
	CPlayerInfo* player = state->FindPlayer(m_MachineId);
	// Cleared before Assign looks for a primary local player, so a player who joins a country that
	// already has one does not keep the flag from the old country.
	if (player != nullptr && player->IsPrimaryLocal())
	{
		player->SetPrimaryLocal(false);
		CLog("setcontroller", __LINE__, LOG_GAME) << "Human " << player->GetName() << " unset as primary local" << std::endl;
	}
	// Released before the new country is assigned. If both tags name the same country, it goes to
	// the computer first and then back to the player; the other way round it would end up with the
	// computer.
	if (m_Other.IsValid())
		ReleaseOther();
	if (player == nullptr || !m_Country.IsValid())
		CLog("setcontroller", __LINE__, LOG_ERROR) << "Attempted to assign " << m_Country.GetText() << " to nonextistant human " << m_MachineId << std::endl;
	else
		Assign(*player);
	if (state->IsGameRunning())
		CollectChangedUnits();
	if (state->IsTutorial())
		return;
	CIdlerServices* idler = state->GetIdler();
	if (idler->IsFrontEnd())
		idler->RefreshMapModes(CONTROLLER_PROVINCE_COLOUR_MODE, CONTROLLER_SECONDARY_COLOUR_MODE);
}

void CSetControllerCommand::CollectChangedUnits() const
{
	// A tag may have no country behind it, and then there are no units to collect.
	CCountry* country = m_Country.GetCountry();
	if (country == nullptr)
		return;
	for (CUnit* unit : country->GetUnits())
		CGameState::GetInstance()->AddChangedUnit(unit);
}

void CSetControllerCommand::ReleaseOther() const
{
	CGameState* state = CGameState::GetInstance();
	// The machine id leaves this player out of the question: the player still has the old tag
	// here, as Assign changes it only later. If a player on another machine shares the country,
	// its controller stays as it is.
	if (state->IsHeldByOtherPlayer(m_Other, m_MachineId))
		return;
	state->SetController(m_Other, m_Other.GetIndex(), CGameState::CONTROLLER_AI);
	CLog("setcontroller", __LINE__, LOG_AI) << "AI will control " << m_Other.GetName() << std::endl;
}

void CSetControllerCommand::Assign(CPlayerInfo& player) const
{
	CGameState* state = CGameState::GetInstance();
	// At most one primary local player is wanted for each country, so the flag is given only if no
	// player with this country's index has it. The player's own flag was cleared in Execute and
	// cannot count here.
	bool primaryTaken = false;
	for (const CPlayerInfo& other : state->GetPlayers())
		primaryTaken = primaryTaken || (other.IsPrimaryLocal() && other.GetTag().GetIndex() == m_Country.GetIndex());
	if (!primaryTaken)
	{
		player.SetPrimaryLocal(true);
		CLog("setcontroller", __LINE__, LOG_GAME) << "Human " << player.GetName() << " set as primary local" << std::endl;
	}
	// Set before OnPlayerCountryChanged, so the idler is given a player who already has the new
	// country.
	player.SetTag(m_Country);
	const CSession* session = state->GetIdler()->GetSession();
	// The same command gives different controllers on different machines: local where the id is
	// the machine's own, remote elsewhere. Without a session the player counts as remote.
	if (session != nullptr && m_MachineId == session->GetOwnMachineId())
	{
		state->SetController(m_Country, m_Country.GetIndex(), CGameState::CONTROLLER_LOCAL_PLAYER);
		CLog("setcontroller", __LINE__, LOG_AI) << "Local player will control " << m_Country.GetName() << std::endl;
	}
	else
	{
		CLog("setcontroller", __LINE__, LOG_AI) << "Remote player will control " << m_Country.GetName() << std::endl;
		state->SetController(m_Country, m_Country.GetIndex(), CGameState::CONTROLLER_REMOTE_PLAYER);
	}
	state->GetIdler()->OnPlayerCountryChanged(player);
}

CCommand* CSetControllerCommand::Clone(std::string sourceName) const
{
	CSetControllerCommand* clone = new CSetControllerCommand(*this);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}

bool CSetControllerCommand::IsAllowedFrom(int32_t machine) const
{
	const CGameState* state = CGameState::GetInstance();
	if (state->IsHostMachine(machine))
		return true;
	// Machine 3 may move its own player but not that of machine 2, while the host may move either.
	// A country held by the same machine's player does not count as taken.
	return machine == m_MachineId && !m_Country.IsRebel() && !state->IsHeldByOtherPlayer(m_Country, m_MachineId);
}
