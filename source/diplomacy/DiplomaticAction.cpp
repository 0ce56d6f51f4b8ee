/*
 * Implements what the concrete diplomatic actions share: the saved keys, the wrapping into a
 * command, the envoy and prestige tests, and the news. MakeCommand is the way out to the other
 * machines, and it hands over a clone, so the caller's action and the command's action are
 * separate objects. Tags are looked up as countries again at each use, so a lookup can yield null
 * and the methods here test for that. HasSameTerms compares the written form of two actions, which
 * makes the output of WriteMembers part of how an answer is matched to its request.
 */
#include "diplomacy/DiplomaticAction.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "country/CommandFields.h"
#include "country/Country.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "gamestate/GameState.h"
#include "gamestate/IdlerServices.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageValue.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"

CDiplomaticAction::CDiplomaticAction() : m_Date(CDate::InitNull()), m_LastCommandDate(CDate::InitNull())
{
}

CDiplomaticAction::CDiplomaticAction(const CCountryTag& actor, const CCountryTag& recipient, const CDate& date)
	: m_Actor(actor), m_Original(actor), m_Recipient(recipient), m_Date(date), m_LastCommandDate(date)
{
}

void CDiplomaticAction::WriteMembers(CScriptWriter& writer) const
{
	// The key "type" holds the answer stage, not the kind of action; the kind is the keyword of
	// the block that the command writes around these members.
	writer.WriteInt(KEYWORD_TYPE, m_Answer);
	writer.WriteString(KEYWORD_ACTOR, m_Actor.GetText());
	writer.WriteString(KEYWORD_ORIGINAL, m_Original.GetText());
	writer.WriteString(KEYWORD_RECIPIENT, m_Recipient.GetText());
	writer.WriteString(KEYWORD_DATE, m_Date.ToString());
	writer.WriteBool(KEYWORD_VALUE, m_Value);
	writer.WriteString(KEYWORD_LAST_COMMAND_DATE, m_LastCommandDate.ToString());
}

void CDiplomaticAction::ReadMember(CScriptReader& reader, int keyword)
{
	switch (keyword)
	{
	case KEYWORD_TYPE:
		reader.ReadInt(m_Answer);
		break;
	case KEYWORD_ACTOR:
		m_Actor = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_ORIGINAL:
		m_Original = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_RECIPIENT:
		m_Recipient = NCommandFields::ReadCountry(reader);
		break;
	case KEYWORD_DATE:
		reader.ReadDate(m_Date);
		break;
	case KEYWORD_VALUE:
		reader.ReadBool(m_Value);
		break;
	case KEYWORD_LAST_COMMAND_DATE:
		reader.ReadDate(m_LastCommandDate);
		break;
	default:
		CPersistent::ReadMember(reader, keyword);
		break;
	}
}

void CDiplomaticAction::SetCountries(const CCountryTag& actor, const CCountryTag& recipient)
{
	m_Actor = actor;
	m_Original = actor;
	m_Recipient = recipient;
}

std::unique_ptr<CDiplomaticActionCommand> CDiplomaticAction::MakeCommand()
{
	// The stamp is set on this action itself before it is cloned, which is why the method is not
	// const.
	m_LastCommandDate = CGameState::GetInstance()->GetDate();
	return std::make_unique<CDiplomaticActionCommand>(Clone());
}

std::string CDiplomaticAction::GetTitle() const
{
	return LocaliseKey(std::string(GetNameKey()) + "TITLE");
}

bool CDiplomaticAction::CanSend() const
{
	const CCountry* actor = GetActorCountry();
	// The envoy count is a fixed-point number: 0.75 of a diplomat cannot be sent, exactly 1 can.
	return actor != nullptr && actor->GetEnvoys(0) >= CFixedPoint(1);
}

void CDiplomaticAction::ShowRequest(CIdlerServices& idler) const
{
	// The idler gets its own clone because AnswerLocalPlayer empties the list holding this action
	// right after the pass.
	if (m_Answer == ANSWER_PENDING && NeedsAnswer())
		idler.ShowDiplomaticRequest(Clone());
}

bool CDiplomaticAction::GetDiplomatText(std::string& text) const
{
	CCountry* actor = GetActorCountry();
	if (actor == nullptr)
		return false;
	// Tested before the envoy count, so when both reasons apply the player reads the arrival date.
	if (actor->IsDiplomatEnRoute(m_Recipient.GetIndex()))
	{
		const CDate* arrival = actor->GetDiplomatReturn(m_Recipient.GetIndex());
		text = Localise1("ENROUTE", "DATE", DateToShortText(arrival != nullptr ? *arrival : CDate::InitNull()));
		return true;
	}
	if (actor->GetEnvoys(0) < CFixedPoint(1))
	{
		text = Localise("NODIPLOMATS");
		return true;
	}
	return false;
}

namespace
{
// Writes a neutralised copy as text. A request with answer 0 and its acceptance with answer 2,
// stamped on a later day, give the same text, while a different date, value or key of a derived
// action makes the texts differ. A member that a derived class leaves out of WriteMembers is not
// compared.
std::string TermsText(const CDiplomaticAction& action)
{
	std::unique_ptr<CDiplomaticAction> copy = action.Clone();
	copy->SetAnswer(CDiplomaticAction::ANSWER_PENDING);
	copy->SetLastCommandDate(CDate::InitNull());
	CByteBuffer bytes;
	{
		// The inner scope destroys the writer before the bytes are read, so anything it puts out
		// on destruction is included.
		CScriptWriter writer(new CMemoryFile(&bytes, true, FILE_BINARY, false), true);
		copy->WriteMembers(writer);
	}
	return std::string(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}
}

bool CDiplomaticAction::HasSameTerms(const CDiplomaticAction& other) const
{
	// The text does not name the kind of action, hence the separate test of the type, which also
	// spares writing both actions when the kinds differ.
	return GetType() == other.GetType() && TermsText(*this) == TermsText(other);
}

CCountry* CDiplomaticAction::GetActorCountry() const
{
	return NCommandFields::FindCountry(m_Actor);
}

CCountry* CDiplomaticAction::GetRecipientCountry() const
{
	return NCommandFields::FindCountry(m_Recipient);
}

bool CDiplomaticAction::HasTwoCountries() const
{
	return GetActorCountry() != nullptr && GetRecipientCountry() != nullptr && !(m_Actor == m_Recipient);
}

CMessageParameterList CDiplomaticAction::MakeNewsParameters(const char* messengerKey) const
{
	CMessageParameterList parameters;
	if (CCountry* player = NCommandFields::FindCountry(CGameState::GetInstance()->GetPlayerTag()))
		parameters.Assign(player->GetMessageParameters());
	parameters.Add("ACTOR", m_Actor.GetName());
	parameters.Add("RECIPIENT", m_Recipient.GetName());
	parameters.Add("MESSENGER", Localise(messengerKey));
	return parameters;
}

const char* CDiplomaticAction::ChooseNewsType(const CCountryTag& first, const CCountryTag& second, const char* firstType,
	const char* secondType, const char* otherType)
{
	// An invalid player tag gets the third type even if it equals one of the two tags.
	const CCountryTag& player = CGameState::GetInstance()->GetPlayerTag();
	if (player.IsValid() && player == first)
		return firstType;
	if (player.IsValid() && player == second)
		return secondType;
	return otherType;
}

CFixedPoint CDiplomaticAction::PrestigeCost(CFixedPoint cost)
{
	return cost < CFixedPoint() ? -cost : cost;
}

bool CDiplomaticAction::CanAffordPrestige(const CCountry& country, CFixedPoint cost)
{
	// With a cost of 10, given as 10 or as -10, the limit is -10: a prestige of -10 passes and -11
	// fails.
	return country.GetPrestige() >= -PrestigeCost(cost);
}

void CDiplomaticAction::PostNews(const char* type, const CMessageParameterList& parameters, CProvince* province) const
{
	// Without a message handler the news is dropped; none is created for it.
	CMessageHandler* handler = CMessageHandler::GetInstanceIfCreated();
	if (handler == nullptr)
		return;
	const CMessageValue message(handler->GetMessageType(type), parameters, m_Actor, 0, province, m_Recipient, 0, std::string());
	handler->DisplayMessage(message);
}

void CDiplomaticAction::PostNewsAtCapital(const char* firstType, const char* secondType, const char* otherType) const
{
	const char* type = ChooseNewsType(m_Original, m_Recipient, firstType, secondType, otherType);
	// Compares pointers, not text, which works because ChooseNewsType returns one of the three
	// pointers it was given. Passing the same pointer as first and another type would select the
	// recipient's capital for both.
	const CCountry* country = type == firstType ? GetRecipientCountry() : GetActorCountry();
	// A capital of 0 means none; the news is then posted without a province.
	CProvince* capital = country != nullptr && country->GetCapital() != 0
		? CGameState::GetInstance()->FindProvince(country->GetCapital())
		: nullptr;
	PostNews(type, MakeNewsParameters("MESSAGE_HEAD_CHAN"), capital);
}
