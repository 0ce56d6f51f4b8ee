#include "ai/AIController.h"

#include "ai/AIAgent.h"

#include "core/SynchedRandom.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticRequests.h"
#include "gamestate/GameState.h"
#include "network/Command.h"
#include "network/Session.h"

CAIController::CAIController(const CCountryTag& country) : m_Country(country)
{
	const CGameState* state = CGameState::GetInstanceIfCreated();
	const int32_t hours = state != nullptr ? state->GetDate().GetHours() : 0;
	m_Random.Seed(GetSynchedRandomSeed() ^ (country.GetIndex() * 7919) ^ hours);
}

CAIController::~CAIController() = default;

// The computer's plans and agents are built on this update; until they exist a day asks nothing of it.
void CAIController::Update()
{
}

void CAIController::Shutdown()
{
	if (m_King != nullptr)
		m_King->Stop();
}

void CAIController::SetKing(std::unique_ptr<CAIAgent> king)
{
	m_King = std::move(king);
}

void CAIController::AddToOutbox(CCommand* command)
{
	m_Outbox.emplace_back(command);
}

void CAIController::AnswerDiplomaticRequests()
{
	CCountry* country = m_Country.GetCountry();
	const CGameState* state = CGameState::GetInstanceIfCreated();
	if (country == nullptr || state == nullptr || !state->IsAIControlled(m_Country.GetIndex()))
		return;
	NDiplomaticRequests::AnswerForComputer(*country, [this] { return Random(); }, m_Outbox);
}

void CAIController::PostOutbox(CSession& session)
{
	for (std::unique_ptr<CCommand>& command : m_Outbox)
		session.PostCommand(command.release());
	m_Outbox.clear();
}
