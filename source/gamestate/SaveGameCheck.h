// The check a saved game passes before it replaces the running game: the whole text is read once, its
// blocks must close, its keys must name this game's provinces and countries, each once and all of them,
// the game's own values must be there and readable, and the values that tie the game together must hold:
// owners, controllers and cores name countries, units stand in provinces of the map, no two units,
// regiments, ships or leaders share an id.
#pragma once

#include "script/Persistent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class CCountry;
class CIdPair;

class CSaveGameCheck : public CPersistent
{
public:
	// Checks against a game of that many province ids (0 included) and that many countries (the
	// placeholder 0 included).
	CSaveGameCheck(int provinceCount, int countryCount);

	// False with the first problem, as "file:line: key "K": what", in error. The text is read where it lies;
	// a read that the program's stop request ends fails too.
	bool Check(std::string_view text, const std::string& fileName, std::string& error);

	void ReadMember(CScriptReader& reader, int keyword) override;

	// The country whose tag the key of a save block is, exactly; null for none.
	static CCountry* FindCountry(const std::string& key);

private:
	// The block of a province, a country or something they hold, read for the values the check looks at.
	class CInnerBlock;

	// The first problem only is kept: at the statement the reader stands at, of the top-level key.
	void Fail(CScriptReader& reader, const std::string& what);
	// The same for a statement of that key inside the block of the top-level key.
	void FailInside(CScriptReader& reader, const std::string& key, const std::string& what);
	void CheckValue(CScriptReader& reader, int keyword);
	void CheckProvince(CScriptReader& reader);
	void CheckCountry(CScriptReader& reader, int keyword);
	void CheckBlock(CScriptReader& reader);
	// A rebel faction's block, whose type this game must know.
	void CheckRebelFaction(CScriptReader& reader);
	// Reads the block of the current value for what the kind of block holds; any other value is left to the
	// game's own reader.
	void ReadInnerBlock(CScriptReader& reader, int kind);
	// The value names a country of this game.
	void CheckCountryTag(CScriptReader& reader);
	// The value is a province of the map.
	void CheckLocation(CScriptReader& reader);
	// The id of a unit, regiment, ship or leader: no other object of the save has it.
	void CheckOwnId(CScriptReader& reader, const CIdPair& pair);

	int m_ProvinceCount;
	std::vector<bool> m_ProvincesSeen;
	std::vector<bool> m_CountriesSeen;
	std::vector<int> m_KeysSeen;
	std::unordered_set<std::uint64_t> m_OwnIds;
	std::string m_Key;
	std::string m_Problem;
};
