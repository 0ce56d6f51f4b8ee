// The computer player of one country: created when the computer takes the country over, updated once a game day
// on a worker thread, shut down when it hands the country back or the game ends.
#pragma once

#include "country/CountryTag.h"

class CAIController
{
public:
	explicit CAIController(const CCountryTag& country) : m_Country(country) {}
	CAIController(const CAIController&) = delete;
	CAIController& operator=(const CAIController&) = delete;

	const CCountryTag& GetCountryTag() const { return m_Country; }

	// The day's thinking for the country, on a worker thread: it reads the game and decides what to post.
	void Update();
	// Stops the plans; the game state then frees the controller.
	void Shutdown() {}

private:
	CCountryTag m_Country;
};
