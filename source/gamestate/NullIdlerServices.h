// The idler services of a game without an interface (headless games and tests): notices go nowhere,
// the game is never paused, and commands go through the session it was given.
#pragma once

#include "gamestate/IdlerServices.h"

class CNullIdlerServices : public CIdlerServices
{
public:
	// The session stays the caller's; null for none.
	explicit CNullIdlerServices(CSession* session = nullptr) : m_Session(session) {}

	CSession* GetSession() const override { return m_Session; }
	void SetSession(CSession* session) { m_Session = session; }

	void OnNewDay() override {}
	bool OnNewMonth() override { return false; }
	bool OnNewYear() override { return false; }
	bool UpdateFogOfWar() override { return false; }
	void MarkMapDirtyA() override {}
	// The popup's title and text go to the game log.
	void AddInfoPopup(const std::string& title, const std::string& description) override;
	// The line goes to the game log.
	bool AddLogMessage(const std::string& text) override;
	bool IsMultiplayer() const override { return false; }
	bool IsPaused() const override { return false; }
	void OnMultiplayerPause(bool, const std::string&) override {}
	void RequestMultiplayerPause() override {}
	void DecreaseGameSpeed() override {}

private:
	CSession* m_Session;
};
