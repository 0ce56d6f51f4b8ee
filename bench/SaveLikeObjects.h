// The objects a saved game of the shape of CSaveLikeText is read into, as the game's own objects read
// theirs: numbers into integers and fixed-point values, dates into dates, names into strings, one object
// for each province, country, history entry and ruler, through the script reader's value readers.
#pragma once

#include "core/Date.h"
#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "script/Keywords.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace SaveLike
{
	// Wraps the reader's out-parameter call so that a date can be assigned or passed in one
	// expression.
	inline CDate ReadDate(CScriptReader& reader)
	{
		CDate date;
		reader.ReadDate(date);
		return date;
	}

	// Named flags with the date each was set.
	class CFlags : public CPersistent
	{
	public:
		// The keyword is ignored: the key's own text names the flag, so any key is accepted here.
		// Flags are appended in file order, and a name that occurs twice gives two entries.
		void ReadMember(CScriptReader& reader, int) override
		{
			flags.emplace_back(reader.GetKey().text, ReadDate(reader));
		}

		std::vector<std::pair<std::string, CDate>> flags;
	};

	// One dated change in a province's history. The date is not among its statements: it is the
	// key of the block, which CHistory::ReadMember stores before the block is read.
	class CHistoryEntry : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			if (keyword == KEYWORD_OWNER)
				reader.ReadString(owner);
			else if (keyword == KEYWORD_CONTROLLER)
				reader.ReadString(controller);
			else
				reader.SkipUnexpected();
		}

		CDate date;
		std::string owner;
		std::string controller;
	};

	class CHistory : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int) override
		{
			// The entry is made in place and filled through back(). Its date must be taken from
			// the key before ReadObject moves the reader on to the statements inside.
			entries.emplace_back();
			entries.back().date = CDate::FromString(reader.GetKey().text);
			reader.ReadObject(entries.back());
		}

		std::vector<CHistoryEntry> entries;
	};

	class CProvince : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			switch (keyword)
			{
			case KEYWORD_NAME: reader.ReadString(name); break;
			case KEYWORD_OWNER: reader.ReadString(owner); break;
			case KEYWORD_CONTROLLER: reader.ReadString(controller); break;
			// This key can repeat, one statement for each core, so each occurrence appends a
			// string where the other keys fill a single field.
			case KEYWORD_CORE:
				cores.emplace_back();
				reader.ReadString(cores.back());
				break;
			case KEYWORD_CULTURE: reader.ReadString(culture); break;
			case KEYWORD_BASE_TAX: reader.ReadFixedPoint(baseTax); break;
			case KEYWORD_MANPOWER: reader.ReadFixedPoint(manpower); break;
			case KEYWORD_CITYSIZE: reader.ReadFixedPoint(citySize); break;
			case KEYWORD_REVOLT_RISK: reader.ReadFixedPoint(revoltRisk); break;
			case KEYWORD_HRE: reader.ReadBool(hre); break;
			case KEYWORD_HISTORY: reader.ReadObject(history); break;
			default: reader.SkipUnexpected(); break;
			}
		}

		// Set by CGame::ReadMember from the block's key, since ReadMember here has no case for it.
		int id = 0;
		std::string name;
		std::string owner;
		std::string controller;
		std::vector<std::string> cores;
		std::string culture;
		CFixedPoint baseTax;
		CFixedPoint manpower;
		CFixedPoint citySize;
		CFixedPoint revoltRisk;
		bool hre = false;
		CHistory history;
	};

	class CRuler : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			switch (keyword)
			{
			case KEYWORD_NAME: reader.ReadString(name); break;
			case KEYWORD_DIP: reader.ReadInt(dip); break;
			case KEYWORD_ADM: reader.ReadInt(adm); break;
			case KEYWORD_MIL: reader.ReadInt(mil); break;
			case KEYWORD_ID: reader.ReadId(id); break;
			case KEYWORD_BIRTH_DATE: birthDate = ReadDate(reader); break;
			default: reader.SkipUnexpected(); break;
			}
		}

		std::string name;
		int dip = 0;
		int adm = 0;
		int mil = 0;
		CIdPair id;
		CDate birthDate;
	};

	class CLedger : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int) override
		{
			// The key is dropped, so a series is known only by its position: for the generated
			// text 0 is income, 1 expense, 2 manpower and 3 prestige, with 24 values in each.
			series.emplace_back();
			reader.ReadFixedPointList(series.back());
		}

		std::vector<std::vector<CFixedPoint>> series;
	};

	class CCountry : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			switch (keyword)
			{
			case KEYWORD_FLAGS: reader.ReadObject(flags); break;
			case KEYWORD_CAPITAL: reader.ReadInt(capital); break;
			case KEYWORD_PRECISE_PRESTIGE: reader.ReadFixedPoint(prestige); break;
			case KEYWORD_TREASURY: reader.ReadFixedPoint(treasury); break;
			case KEYWORD_ESTIMATED_MONTHLY_INCOME: reader.ReadFixedPoint(income); break;
			case KEYWORD_WAR_EXHAUSTION: reader.ReadFixedPoint(warExhaustion); break;
			case KEYWORD_LEDGER: reader.ReadObject(ledger); break;
			case KEYWORD_GOVERNMENT: reader.ReadString(government); break;
			case KEYWORD_DIPLOMATS: reader.ReadFixedPoint(diplomats); break;
			case KEYWORD_MANPOWER: reader.ReadFixedPoint(manpower); break;
			// A block inside a country, though the same keyword at the top level of the save is a
			// plain integer; see CGame::ReadMember.
			case KEYWORD_MONARCH: reader.ReadObject(ruler); break;
			default: reader.SkipUnexpected(); break;
			}
		}

		std::string tag;
		CFlags flags;
		int capital = 0;
		CFixedPoint prestige;
		CFixedPoint treasury;
		CFixedPoint income;
		CFixedPoint warExhaustion;
		CLedger ledger;
		std::string government;
		CFixedPoint diplomats;
		CFixedPoint manpower;
		CRuler ruler;
	};

	// The whole saved game: the game's own values, then a province for each number and a country for
	// each tag.
	class CGame : public CPersistent
	{
	public:
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			switch (keyword)
			{
			case KEYWORD_DATE: date = ReadDate(reader); break;
			case KEYWORD_PLAYER: reader.ReadString(player); break;
			case KEYWORD_MONARCH: reader.ReadInt(nextMonarch); break;
			case KEYWORD_FLAGS: reader.ReadObject(flags); break;
			case KEYWORD_GAMEPLAYSETTINGS: reader.ReadObject(settings); break;
			case KEYWORD_START_DATE: startDate = ReadDate(reader); break;
			case KEYWORD_SEED: reader.ReadInt(seed); break;
			case KEYWORD_COUNT: reader.ReadInt(drawCount); break;
			// A key that is a bare number comes in as its token type instead of a keyword. The id
			// is parsed before ReadObject moves past the key, so a block 17 becomes a province
			// with id 17.
			case TOKEN_INT:
				provinces.emplace_back();
				reader.GetKey().ParseInt(provinces.back().id);
				reader.ReadObject(provinces.back());
				break;
			default:
				// Any other key is taken for a country tag. A new top-level statement therefore
				// needs a case of its own above, or it is read as a country of that name.
				// Generated tags are random and can repeat, and each block still makes its own
				// country.
				countries.emplace_back();
				countries.back().tag = reader.GetKey().text;
				reader.ReadObject(countries.back());
				break;
			}
		}

		class CSettings : public CPersistent
		{
		public:
			// The key is not checked, as the generated block holds a single list:
			// setgameplayoptions with 2 and 0 gives the options 2 and 0.
			void ReadMember(CScriptReader& reader, int) override { reader.ReadIntList(options); }

			std::vector<int> options;
		};

		CDate date;
		std::string player;
		int nextMonarch = 0;
		CFlags flags;
		CSettings settings;
		CDate startDate;
		int seed = 0;
		int drawCount = 0;
		// The game keeps its provinces and countries where they are made.
		std::deque<CProvince> provinces;
		std::deque<CCountry> countries;
	};
}
