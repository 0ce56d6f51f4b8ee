/*
 * Builds a message's log line and finds the place on the map that it concerns. The constructor
 * settles the province once, and GetLocation searches the capitals again only while none is
 * stored. AddParameterVariables supplies the values for GetLogText. The two go-to functions act
 * through the game state's idler, and the constructor takes its date from the game state, which
 * must therefore exist first.
 */
#include "gamestate/MessageValue.h"

#include "country/Country.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageType.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "script/IdRegistry.h"
#include "script/TextDatabase.h"
#include "script/TextObject.h"

CMessageValue::CMessageValue(const CMessageType* type, const CMessageParameterList& parameters,
	const CCountryTag& firstCountry, std::int32_t firstWord, CProvince* province, const CCountryTag& secondCountry,
	std::int32_t secondWord, std::string text, const CIdPair& unit, std::int32_t extraWord)
	: m_Type(type)
	, m_Parameters(parameters)
	, m_FirstCountry(firstCountry)
	, m_FirstWord(firstWord)
	, m_SecondCountry(secondCountry)
	, m_SecondWord(secondWord)
	, m_Province(province)
	, m_Text(std::move(text))
	, m_Unit(unit)
	, m_ExtraWord(extraWord)
	, m_Date(CGameState::GetInstance()->GetDate())
{
	// The result is stored, so a message keeps the capital found here even if the country's
	// capital changes later.
	if (m_Province == nullptr)
		m_Province = GetLocation();
}

std::unique_ptr<CMessageValue> CMessageValue::Clone() const
{
	// Copies as a plain CMessageValue, so a derived class that does not override this loses its
	// own part.
	return std::make_unique<CMessageValue>(*this);
}

void CMessageValue::AddParameterVariables(CTextObject& text) const
{
	const CTextDatabase* database = GetTextDatabase();
	for (const CMessageParameter& parameter : m_Parameters)
	{
		// Values that name no text stay plain, so that names and numbers neither grow the text table nor
		// have their characters read as markup.
		if (database->Find(parameter.GetValue()) != nullptr)
			text.AddTextVariable(parameter.GetKey(), CTextObject(parameter.GetValue()));
		else
			text.AddVariable(parameter.GetKey(), parameter.GetValue());
	}
}

std::string CMessageValue::GetLogText() const
{
	// The type is held by pointer and read here, so it must not be null and must outlive the
	// message.
	CTextObject text(m_Type->GetName() + "_LOG");
	AddParameterVariables(text);
	return DateToLongText(m_Date) + " " + LocaliseText(text);
}

CProvince* CMessageValue::GetLocation() const
{
	if (m_Province != nullptr)
		return m_Province;
	CProvince* capital = FindCapital(m_FirstCountry);
	return capital != nullptr ? capital : FindCapital(m_SecondCountry);
}

CProvince* CMessageValue::FindCapital(const CCountryTag& tag)
{
	if (!tag.IsValid())
		return nullptr;
	const CCountry* country = tag.GetCountry();
	if (country == nullptr)
		return nullptr;
	// Province 0 is the map's placeholder: a country without a capital holds it.
	const int capital = country->GetCapital();
	const CGameState* state = CGameState::GetInstance();
	// Keeps the index inside the province list: with 100 provinces, 99 passes and 100 gives null.
	if (capital <= 0 || capital >= static_cast<int>(state->GetProvinces().size()))
		return nullptr;
	return state->GetProvince(capital);
}

bool GotoMessageLocation(const CMessageValue& message)
{
	const CProvince* location = message.GetLocation();
	if (location != nullptr)
		CGameState::GetInstance()->GetIdler()->CenterMapOn(*location);
	return true;
}

bool GotoMessageUnit(const CMessageValue& message)
{
	if (!message.HasUnit())
		return false;
	// The message holds an id pair, not a pointer, so a unit that is gone is simply not found.
	CId* unit = FindObjectById(message.GetUnit());
	if (unit != nullptr)
		CGameState::GetInstance()->GetIdler()->GotoUnit(*unit);
	return false;
}
