// The computer player of one country: created when the computer takes the country over, updated once a game day
// on a worker thread, shut down when it hands the country back or the game ends. It numbers the country's agents
// and plans, draws their random numbers from a generator of its own and keeps the commands they post until the
// main thread sends them.
#pragma once

#include "core/MersenneTwister.h"
#include "country/CountryTag.h"

#include <memory>
#include <vector>

class CAIAgent;
class CCommand;
class CSession;

class CAIController
{
public:
	explicit CAIController(const CCountryTag& country);
	~CAIController();
	CAIController(const CAIController&) = delete;
	CAIController& operator=(const CAIController&) = delete;

	const CCountryTag& GetCountryTag() const { return m_Country; }

	// The day's thinking for the country, on a worker thread: it reads the game and decides what to post.
	void Update();
	// Stops the plans; the game state then frees the controller.
	void Shutdown();
	// The root of the country's tree of agents and plans, which the controller owns.
	CAIAgent* GetKing() const { return m_King.get(); }
	void SetKing(std::unique_ptr<CAIAgent> king);

	// The next number for an agent or plan of the country.
	int NextObjectId() { return ++m_LastObjectId; }
	// The next draw of the controller's own generator, seeded from the game's seed, the country and the date the
	// controller was made; the synchronised stream is never touched.
	int Random() { return m_Random.Next(); }
	void AddToOutbox(CCommand* command);
	// The country's answers to the diplomatic requests waiting in its list, on the main thread in the players'
	// order: the chances are drawn from the controller's generator and the answers wait in the outbox.
	void AnswerDiplomaticRequests();
	// Posts the kept commands in the order they came, on the main thread.
	void PostOutbox(CSession& session);

private:
	CCountryTag m_Country;
	std::unique_ptr<CAIAgent> m_King;
	int m_LastObjectId = 0;
	CMersenneTwister m_Random;
	std::vector<std::unique_ptr<CCommand>> m_Outbox;
};
