// The country's ratings on the game-setup screen: its place among the countries that own provinces.
#include "country/Country.h"

#include "country/CountryDatabase.h"
#include "gamestate/GameState.h"
#include "map/Province.h"

#include <cstdint>
#include <functional>

namespace
{
// The countries the ratings compare: as many of the database as the game state counts, those that own land.
template <typename Function>
void ForEachRatedCountry(Function function)
{
	const std::vector<CCountry*>& countries = CountryDatabase::GetInstance()->GetCountries();
	const std::size_t count = std::min(countries.size(), static_cast<std::size_t>(CGameState::GetInstance()->GetNumCountries()));
	for (std::size_t index = 0; index < count; ++index)
	{
		const CCountry* country = countries[index];
		if (country != nullptr && country->GetNumOwnedProvinces() > 0)
			function(*country);
	}
}

// The percentage of the rated countries that stand strictly above the country by the measure.
int PercentAbove(const CCountry& self, const std::function<std::int64_t(const CCountry&)>& measure)
{
	const std::int64_t own = measure(self);
	int existing = 0;
	int above = 0;
	ForEachRatedCountry([&](const CCountry& country) {
		++existing;
		above += measure(country) > own ? 1 : 0;
	});
	return existing > 0 ? above * 100 / existing : above;
}

// 6 for the top five percent down to 1 for the bottom thirty.
int RatingFromPercent(int percent)
{
	if (percent <= 4)
		return 6;
	if (percent <= 9)
		return 5;
	if (percent <= 19)
		return 4;
	if (percent <= 49)
		return 3;
	if (percent <= 69)
		return 2;
	return 1;
}

int Rate(const CCountry& self, const std::function<std::int64_t(const CCountry&)>& measure)
{
	if (CGameState::GetInstance()->GetNumCountries() == 0)
		return 6;
	return RatingFromPercent(PercentAbove(self, measure));
}

// Over the provinces the country both owns and controls.
template <typename Function>
std::int64_t SumOwnedControlled(const CCountry& country, Function value)
{
	std::int64_t sum = 0;
	for (int id : country.GetOwnedProvinces())
	{
		const CProvince* province = CGameState::GetInstance()->FindProvince(id);
		if (province != nullptr && province->GetController().GetIndex() == country.GetTag().GetIndex())
			sum += value(*province);
	}
	return sum;
}

std::int64_t EconomyMeasure(const CCountry& country)
{
	return SumOwnedControlled(country, [](const CProvince& province) { return province.GetTaxIncome().GetRaw(); }) / 1000;
}

std::int64_t DiplomacyMeasure(const CCountry& country)
{
	return country.GetCoalitionSize() + country.GetNumVassals() + country.GetNumOwnedProvinces() / 10;
}

std::int64_t MilitaryMeasure(const CCountry& country)
{
	return SumOwnedControlled(country, [](const CProvince& province) { return province.GetTotalManpower().GetRaw() / 1000; }) /
		1000;
}

std::int64_t DifficultyScore(const CCountry& country)
{
	return (country.GetEconomyRating() * 3 + country.GetDiplomacyRating() + country.GetMilitaryRating() * 2) / 6;
}
}

int CCountry::GetEconomyRating() const
{
	return Rate(*this, EconomyMeasure);
}

int CCountry::GetDiplomacyRating() const
{
	return Rate(*this, DiplomacyMeasure);
}

void CCountry::UpdateMilitaryRating()
{
	m_MilitaryRating = Rate(*this, MilitaryMeasure);
}

int CCountry::GetDifficulty() const
{
	if (CGameState::GetInstance()->GetNumCountries() == 0)
		return 1;
	return 7 - RatingFromPercent(PercentAbove(*this, DifficultyScore));
}
