// The rules the peace view applies to what the player may choose: annexation, leadership of a side, which demanded
// provinces the capital rule locks, and what the summary explains.
#pragma once

#include <string>

class CCountryTag;
class CPeaceOffer;
class CProvince;
class CWar;

// The player may annex the opponent in a peace: at war, the opponent holds no city, every city it owns is held by
// the player, and it is small and cheap enough to take whole.
bool PeaceViewCanAnnex(const CCountryTag& player, const CCountryTag& opponent);
// The country still controls a province with a city.
bool PeaceViewControlsCity(const CCountryTag& country);
// The country is the first attacker or the first defender of the war.
bool PeaceViewLeadsSide(const CWar& war, const CCountryTag& country);
// A capital is demanded only alone among its owner's provinces: with the capital in the offer the owner's other
// provinces are locked, and the capital is locked while the offer holds another of its owner's provinces.
bool IsPeaceProvinceLocked(const CPeaceOffer& offer, const CProvince& province);
// None of the province's cores belongs to a nation the offer releases.
bool IsPeaceProvinceOffered(const CPeaceOffer& offer, const CProvince& province);
// What the summary says beyond the terms' description: for each demanded city the provinces of its group that go with
// it at no cost of their own, and the exact cost of every term when the whole percents the list shows do not add up
// to the total.
std::string PeaceSummaryNotes(const CPeaceOffer& offer);
// How the war stands for the first step: the key of the score's row, halved with "NOT_BROKEN" while the opponent's
// war capacity is above 99; "PO_PD_100" when the player may annex at a score of 100.
std::string PeaceSituationText(int score, bool canAnnex, int opponentWarCapacity, const std::string& opponentName);
