// What a battle report carries of the battle's record besides its gains and modifiers: the war score, each side's
// country, commander and losses by type, and the defending countries. The combat code writes it into the report's
// parameters when a battle ends; the report's popup reads it back, so the message never points into the war.
#pragma once

#include "core/IdPair.h"

class CBattleResult;
class CMessageParameterList;

// One side of a report read back: the leader is named by its id, looked up at each use.
struct SBattleReportSide
{
	CIdPair leader;
};

// Appends "SCORE", "A_COUNTRY", "D_COUNTRY", "A_LEADER", "D_LEADER", eleven "A_LOSS" and eleven "D_LOSS" (lost in
// the first word, the start strength in the second, by sub-unit type) and one "DEFENDER_TAG" per defending
// country.
void AddBattleReportParameters(CMessageParameterList& parameters, const CBattleResult& result);
// The record those parameters describe: name ("NAME"), score, countries, commanders' names, losses and the
// defending countries; the leaders' ids go to the two sides given. Missing parameters leave their fields empty.
void ReadBattleReport(const CMessageParameterList& parameters, CBattleResult& result, SBattleReportSide& attacker,
	SBattleReportSide& defender);
