/*
 * Turns the record of a battle into a flat list of message parameters and back again. Each side's
 * entries carry the prefix "A_" or "D_", and both directions must agree on the keys and on which
 * word holds which number. The losses carry no type of their own: writer and reader depend on the
 * same order of sub-unit types.
 */
#include "military/BattleReport.h"

#include "country/CountryDatabase.h"
#include "gamestate/MessageParameterList.h"
#include "military/Leader.h"
#include "rules/BattleResult.h"
#include "rules/SubUnitTypeCounts.h"

namespace
{
	void AddReportSide(CMessageParameterList& parameters, const char* prefix, const CBattleResultSide& side)
	{
		const std::string key(prefix);
		parameters.Add(key + "COUNTRY", side.GetCountry().GetLetters());
		CMessageParameter leader(key + "LEADER", side.GetCommander());
		// Only the leader's id is sent, split over the two words; a side without a leader still
		// sends its commander's name.
		if (const CLeader* real = side.GetLeader())
		{
			leader.m_FirstWord = static_cast<std::int32_t>(real->GetPair().type);
			leader.m_SecondWord = static_cast<std::int32_t>(real->GetPair().id);
		}
		parameters.Add(leader);
		for (int type = 0; type < NUM_SUBUNIT_TYPES; ++type)
		{
			// The type is not sent, so the loop must add an entry for each type, zeros included,
			// or later losses would be read into the wrong type.
			CMessageParameter loss(key + "LOSS", std::string());
			loss.m_FirstWord = side.GetLosses().GetCurrent(type);
			loss.m_SecondWord = side.GetLosses().GetMaximum(type);
			parameters.Add(loss);
		}
	}

	CCountryTag TagOf(const std::string& letters)
	{
		return CountryDatabase::GetInstance()->FindValidTag(letters);
	}

	// Reads the parameter into the side when its key is the side's; false otherwise.
	bool ReadReportSide(const CMessageParameter& parameter, const char* prefix, CBattleResultSide& side, SBattleReportSide& ids,
		int& lossType)
	{
		const std::string& key = parameter.GetKey();
		if (key.rfind(prefix, 0) != 0)
			return false;
		// Cuts two characters, so the prefix must be exactly that long, as "A_" and "D_" are.
		const std::string rest = key.substr(2);
		if (rest == "COUNTRY")
			side.SetCountry(TagOf(parameter.GetValue()));
		else if (rest == "LEADER")
		{
			side.SetCommander(parameter.GetValue());
			ids.leader = CIdPair(static_cast<std::uint32_t>(parameter.m_FirstWord), static_cast<std::uint32_t>(parameter.m_SecondWord));
		}
		else if (rest == "LOSS" && lossType < NUM_SUBUNIT_TYPES)
		{
			// The counter, kept by the caller for each side, supplies the type: the third "LOSS"
			// entry fills type 2. Entries beyond the last type are refused.
			side.GetLosses().SetCurrent(lossType, parameter.m_FirstWord);
			side.GetLosses().SetMaximum(lossType, parameter.m_SecondWord);
			++lossType;
		}
		else
			return false;
		return true;
	}
}

void AddBattleReportParameters(CMessageParameterList& parameters, const CBattleResult& result)
{
	CMessageParameter score("SCORE", std::string());
	score.m_FirstWord = result.GetScore().GetRaw();
	parameters.Add(score);
	AddReportSide(parameters, "A_", result.GetAttacker());
	AddReportSide(parameters, "D_", result.GetDefender());
	for (const CCountryTag& tag : result.GetDefenderCountries())
		parameters.Add("DEFENDER_TAG", tag.GetLetters());
}

void ReadBattleReport(const CMessageParameterList& parameters, CBattleResult& result, SBattleReportSide& attacker,
	SBattleReportSide& defender)
{
	int attackerType = 0;
	int defenderType = 0;
	for (const CMessageParameter& parameter : parameters)
	{
		// The list also holds gains, factors and event lines. Keys such as "A_PRESTIGE" are
		// refused by both sides and passed over.
		const std::string& key = parameter.GetKey();
		if (key == "NAME")
			result.SetName(parameter.GetValue());
		else if (key == "SCORE")
			result.SetScore(CFixedPoint::FromRaw(parameter.m_FirstWord));
		else if (key == "DEFENDER_TAG")
			result.GetDefenderCountries().push_back(TagOf(parameter.GetValue()));
		else if (!ReadReportSide(parameter, "A_", result.GetAttacker(), attacker, attackerType))
			ReadReportSide(parameter, "D_", result.GetDefender(), defender, defenderType);
	}
}
