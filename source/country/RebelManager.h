// Rebels rising in a country's provinces by chance, once a month for each country, spread over the month, or on
// demand; and countries that gain their independence.
#pragma once

#include "core/FixedPoint.h"

#include <vector>

class CCountry;
class CCountryTag;
class CDate;
class CProvince;
class CRebelType;

class CRebelManager
{
public:
	// What scales a province's men and tax into the regiments of a rising.
	static constexpr CFixedPoint REVOLT_SIZE_SCALE = CFixedPoint::FromRaw(250);

	// The manager, created on first use; it keeps no state of its own.
	static CRebelManager* GetInstance();
	static void DestroyInstance();

	CRebelManager(const CRebelManager&) = delete;
	CRebelManager& operator=(const CRebelManager&) = delete;

	// A country rolls on the day of the month, counted from 0, that its index modulo the month's length gives.
	static bool IsCheckDay(int countryIndex, const CDate& date);
	// Called every day for every country: a country other than the rebels that owns provinces rolls for risings
	// on the day of the month its index gives.
	void MonthlyCheck(const CCountry& country);
	// One roll for a rising in every province the country controls, its revolt risk raised by the extra.
	void CheckRisings(const CCountry& country, int extraRevoltRisk);
	// The regiments of a rising: the province's men and tax, scaled, halved on an island, times the factor; at
	// least 1, at most one per thousand men the controller can muster.
	int GetRebelSize(const CProvince& province, CFixedPoint factor) const;
	// Rebels of the type rise in the province with at least one regiment, through the movement of that type that
	// fits the province or a new one. Nothing happens without a type. A valid tag befriends the new army in place
	// of the type's friend.
	void StartRising(CProvince& province, const CRebelType* type, int size, const CCountryTag& friendTag);
	// A rising of the type the province's conditions pick, when any.
	void StartRisingOfType(CProvince& province, int size, const CCountryTag& tag);
	// The provinces go to the country, with truces with their former owners, cores and its old capital, and the
	// news of its independence.
	void GrantIndependence(const CCountryTag& tag, const std::vector<int>& provinces);

private:
	CRebelManager() = default;
	~CRebelManager() = default;
};
