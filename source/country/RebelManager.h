// Rebels rising in a country's provinces by chance, once a month for each country, spread over the month.
#pragma once

class CCountry;

class CRebelManager
{
public:
	// The manager, created on first use; it keeps no state of its own.
	static CRebelManager* GetInstance();
	static void DestroyInstance();

	CRebelManager(const CRebelManager&) = delete;
	CRebelManager& operator=(const CRebelManager&) = delete;

	// Called every day for every country: a country other than the rebels that owns provinces rolls for risings
	// on the day of the month its index gives.
	void MonthlyCheck(const CCountry& country);
	// One roll for risings in every province the country controls.
	void CheckRisings(const CCountry& country, int extraRevoltRisk);

private:
	CRebelManager() = default;
	~CRebelManager() = default;
};
