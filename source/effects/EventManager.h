// The scripted events of the game: each day's pulse that lets them fire by their mean time to happen (country
// events on odd days, province events on even days) and the monthly rebuild of the events that may fire.
#pragma once

class CEventManager
{
public:
	// The manager, created on first use.
	static CEventManager* GetInstance();
	static void DestroyInstance();

	CEventManager(const CEventManager&) = delete;
	CEventManager& operator=(const CEventManager&) = delete;

	void DailyPulse();
	void RefreshCandidates();

private:
	CEventManager() = default;
	~CEventManager() = default;
};
