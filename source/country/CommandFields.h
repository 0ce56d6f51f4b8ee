// The fields the country and province commands carry: how they are read from another machine's text and
// checked before a command may run.
#pragma once

#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "country/CountryTag.h"

#include <string>
#include <utility>

class CBrigade;
class CCountry;
class CMessageParameterList;
class CProvince;
class CScriptReader;
class CScriptWriter;
enum EExpenseCategory : int;

namespace NCommandFields
{
// Names a command carries (a province's new name) are refused above this length.
constexpr std::size_t MAX_NAME_LENGTH = 128;

// A name a player gives a province: not empty, at most MAX_NAME_LENGTH bytes, and none of the bytes that would
// break the saved game's quoting or that the fonts read as codes: '"', '\\', control bytes, the colour code
// 0xA7, and an '@' with three bytes after it (which a font draws as that tag's flag).
bool IsAcceptableName(const std::string& name);
// None of the bytes IsAcceptableName refuses; any length, empty too.
bool HasOnlyNameBytes(const std::string& name);
// The letters as the country database knows them; unknown letters and "XXX" give "---".
CCountryTag ReadCountry(CScriptReader& reader);
// A tag of a country the database holds that is neither "---" nor "XXX".
bool IsRealCountry(const CCountryTag& tag);
// The country of a real tag; null otherwise.
CCountry* FindCountry(const CCountryTag& tag);
// The game's province with that id; null for an id the game has no province for.
CProvince* FindProvince(int id);
// An id a command may give a new object: not null and not registered, so that every machine registers the object
// under that very id (a null or taken one would make each machine draw an id of its own).
bool IsFreeId(const CIdPair& id);
// A brigade template by name; an unknown name gives the default template.
const CBrigade* ReadBrigade(CScriptReader& reader);
// Writes the province and the brigade's name that an order to raise or to cancel a unit carries.
void WriteUnitOrder(CScriptWriter& writer, int province, const CBrigade* brigade);
// Reads the province or the brigade of such an order; false for a keyword that names neither.
bool ReadUnitOrder(CScriptReader& reader, int keyword, int& province, const CBrigade*& brigade);
// The line of the ledger that the brigade's recruitment is booked on.
EExpenseCategory GetRecruitmentExpense(const CBrigade& brigade);

// The prestige a loan costs the country now: its interest for a new loan x LOAN_PRESTIGE_COST.
CFixedPoint GetLoanPrestigeCost(const CCountry& country);
// Shows a message of the type, without a go-to, when the first country is the local player's.
void ShowToPlayer(const char* type, const CMessageParameterList& parameters, const CCountryTag& first,
	const CCountryTag& second);

// A copy of the command that came from the named source.
template <class T>
T* CloneCommand(const T& command, std::string sourceName)
{
	T* clone = new T(command);
	clone->SetSourceName(std::move(sourceName));
	return clone;
}
}
