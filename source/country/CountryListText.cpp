/*
 * Builds display text from lists of countries. Most functions first collect the names to show,
 * leaving out or marking some, and pass them to JoinListText, which alone decides on commas and
 * the final "and". The truce list instead puts each country on its own line.
 */
#include "country/CountryListText.h"

#include "core/StringUtils.h"
#include "country/Country.h"
#include "diplomacy/Relation.h"
#include "gamestate/GameState.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

namespace
{
std::string FlaggedName(const CCountryTag& tag)
{
	return tag.GetName() + " (@" + tag.GetText() + ")";
}

bool IsMarked(const CCountryTag& tag, const CList<CCountryTag>& marked)
{
	for (const CCountryTag& mark : marked)
	{
		// Countries are matched by index alone.
		if (mark.GetIndex() == tag.GetIndex())
			return true;
	}
	return false;
}

// The end of the local player's truce with the country; the null date when there is none to read.
CDate PlayerTruceEnd(const CCountryTag& tag)
{
	// The truce is read from the player's side of the relation; either the player's country or the
	// relation may be missing.
	const CCountry* player = CGameState::GetInstance()->GetPlayerTag().GetCountry();
	const CRelation* relation = player != nullptr ? player->GetRelation(tag.GetIndex()) : nullptr;
	return relation != nullptr ? relation->GetTruceEnd() : CDate::InitNull();
}
}

std::string JoinListText(const std::vector<std::string>& names)
{
	std::string text;
	const std::size_t count = names.size();
	for (std::size_t i = 0; i < count; ++i)
	{
		// Tested first, because the last name also has i > 0. With three names, i = 1 gets the
		// comma and i = 2 the "and"; the count check keeps a lone name bare.
		if (i + 1 == count && count > 1)
			text += AndBetweenBlanks();
		else if (i > 0)
			text += ", ";
		text += names[i];
	}
	return text;
}

std::string AndBetweenBlanks()
{
	return " " + StringTrim(Localise("AND")) + " ";
}

std::string FormatCountryList(const std::vector<CCountryTag>& tags)
{
	std::vector<std::string> names;
	for (const CCountryTag& tag : tags)
		names.push_back(tag.GetName());
	return JoinListText(names);
}

std::string FormatTagList(const CList<CCountryTag>& tags)
{
	// With an empty list of marks no name gets a star.
	return FormatTagList(tags, CList<CCountryTag>());
}

std::string FormatTagList(const CList<CCountryTag>& tags, const CList<CCountryTag>& marked)
{
	std::vector<std::string> names;
	for (const CCountryTag& tag : tags)
		names.push_back(IsMarked(tag, marked) ? tag.GetName() + "*" : tag.GetName());
	return JoinListText(names);
}

std::string FormatFlaggedCountryList(const std::vector<CCountryTag>& tags, int leftOutIndex)
{
	std::vector<std::string> names;
	for (auto tag = tags.rbegin(); tag != tags.rend(); ++tag)
	{
		// Left out before joining, so the "and" still lands before the last name shown: A, B, C
		// without C reads "A and B".
		if (tag->GetIndex() != leftOutIndex)
			names.push_back(FlaggedName(*tag));
	}
	return JoinListText(names);
}

std::string FormatFlaggedTagList(const CList<CCountryTag>& tags, int leftOutIndex)
{
	std::vector<std::string> names;
	for (const CCountryTag& tag : tags)
	{
		if (tag.GetIndex() != leftOutIndex)
			names.push_back(FlaggedName(tag));
	}
	return JoinListText(names);
}

std::string FormatTruceList(const std::vector<CCountryTag>& tags)
{
	std::string text;
	for (const CCountryTag& tag : tags)
	{
		// Every line has some text, so an empty string means the first line, which needs no break
		// before it.
		if (!text.empty())
			text += "\n";
		text += FlaggedName(tag) + " -  " + Localise1("EXPIRES_ON", "DATE", DateToLongText(PlayerTruceEnd(tag)));
	}
	return text;
}
