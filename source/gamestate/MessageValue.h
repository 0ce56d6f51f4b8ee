// One piece of news for the player: its type, the named texts its localised texts fill in, the countries and
// the province it is about, a unit, and the date it was made. Senders build one and hand it to the message
// handler's display.
#pragma once

#include "core/Date.h"
#include "core/IdPair.h"
#include "country/CountryTag.h"
#include "gamestate/MessageAction.h"
#include "gamestate/MessageParameterList.h"

#include <cstdint>
#include <memory>
#include <string>

class CMessageType;
class CProvince;
class CTextObject;

class CMessageValue
{
public:
	// The pair of a message about no unit.
	static constexpr std::uint32_t NO_UNIT_TYPE = 0xFFFE;

	// Stamped with the game's current date. Without a province the message lies in the capital of its first
	// country, else in that of its second; a country that is not valid or has no capital gives none.
	CMessageValue(const CMessageType* type, const CMessageParameterList& parameters, const CCountryTag& firstCountry,
		std::int32_t firstWord, CProvince* province, const CCountryTag& secondCountry, std::int32_t secondWord,
		std::string text, const CIdPair& unit = CIdPair(), std::int32_t extraWord = 0);
	CMessageValue(const CMessageValue& other) = default;
	CMessageValue& operator=(const CMessageValue& other) = default;
	virtual ~CMessageValue() = default;

	// A copy of the same class.
	virtual std::unique_ptr<CMessageValue> Clone() const;
	// What the player's click on the message's log line does; nothing for a plain message.
	virtual void RunAction() const {}

	const CMessageType* GetType() const { return m_Type; }
	const CMessageParameterList& GetParameters() const { return m_Parameters; }
	const CCountryTag& GetFirstCountry() const { return m_FirstCountry; }
	std::int32_t GetFirstWord() const { return m_FirstWord; }
	const CCountryTag& GetSecondCountry() const { return m_SecondCountry; }
	std::int32_t GetSecondWord() const { return m_SecondWord; }
	CProvince* GetProvince() const { return m_Province; }
	const std::string& GetText() const { return m_Text; }
	const CIdPair& GetUnit() const { return m_Unit; }
	// Whether the message names a unit: a pair that is neither null nor of NO_UNIT_TYPE.
	bool HasUnit() const { return !m_Unit.IsNull() && m_Unit.type != NO_UNIT_TYPE; }
	std::int32_t GetExtraWord() const { return m_ExtraWord; }
	const CDate& GetDate() const { return m_Date; }

	// Binds every parameter, in list order, as a variable of the text: a value that is a localisation key
	// gives that key's text, any other value stands as it is.
	void AddParameterVariables(CTextObject& text) const;
	// The long date of the message, a blank, and the localised text of the type's name + "_LOG" with the
	// parameters filled in.
	std::string GetLogText() const;
	// Where the message lies: its province, else the capital of its first country, else that of its second;
	// null when none of them gives a province.
	CProvince* GetLocation() const;

	// The capital of the country of a valid tag; null for any other tag, a country without a capital or a
	// capital the game has no province for.
	static CProvince* FindCapital(const CCountryTag& tag);

private:
	const CMessageType* m_Type;
	CMessageParameterList m_Parameters;
	CCountryTag m_FirstCountry;
	std::int32_t m_FirstWord;
	CCountryTag m_SecondCountry;
	std::int32_t m_SecondWord;
	CProvince* m_Province;
	std::string m_Text;
	CIdPair m_Unit;
	std::int32_t m_ExtraWord;
	CDate m_Date;
};

// The go-to of a message's place: centres the map on its location, when it has one. Keeps a popup open.
bool GotoMessageLocation(const CMessageValue& message);
// The go-to of a message about a unit: when the unit still exists, it becomes the only one selected and the
// map centres on it. Closes a popup.
bool GotoMessageUnit(const CMessageValue& message);
