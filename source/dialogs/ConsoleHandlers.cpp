/*
 * Carries out the console commands on the running game. A handler receives the words after the
 * command name, checks them, acts on the game state and returns a result with a success flag and a
 * reply. The lookups for tags and provinces are shared, so bad input is refused the same way
 * across commands. Most changes are made directly on the game state, while switching country goes
 * through the session as a posted command.
 */
#include "dialogs/ConsoleHandlers.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "ai/AIController.h"
#include "ai/AIKing.h"
#include "application/Idler.h"
#include "core/FixedPoint.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "core/FileException.h"
#include "core/VfsFile.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/CountryTag.h"
#include "country/GovernmentDatabase.h"
#include "effects/Decision.h"
#include "effects/DecisionDatabase.h"
#include "effects/Event.h"
#include "effects/EventManager.h"
#include "effects/EventWindow.h"
#include "effects/ScriptScope.h"
#include "gamestate/GameState.h"
#include "gamestate/PlayerInfo.h"
#include "gamestate/SetControllerCommand.h"
#include "map/CityConnectionDatabase.h"
#include "map/Province.h"
#include "military/Unit.h"
#include "military/UnitList.h"
#include "network/Session.h"
#include "rules/Flags.h"
#include "rules/CombatStatistics.h"
#include "rules/OnActionDatabase.h"
#include "rules/RebelFaction.h"
#include "rules/RebelTypeDatabase.h"
#include "script/ScriptWriter.h"

namespace
{
const char* const CONSOLE_CONNECTIONS_FILE = "city_connections.txt";
const CFixedPoint CONSOLE_CASH(5000);
const CFixedPoint CONSOLE_PRESTIGE(5);
const CFixedPoint CONSOLE_DIPLOMATS(5);
const CFixedPoint CONSOLE_IDEA_POINTS(1000);
// The machine id of the first player "morehumans" adds; the next ones count on from it.
const int CONSOLE_FIRST_HUMAN_MACHINE = 10;

CConsoleResult ConsoleFailure(const std::string& text)
{
	return {false, text};
}

CConsoleResult ConsoleSuccess(const std::string& text)
{
	return {true, text};
}

CCountry* ConsolePlayerCountry()
{
	return CConsoleHandlers::GetPlayerTag().GetCountry();
}

// Quotes the word as typed, so the user sees what was looked up rather than the number read from
// it.
CConsoleResult ConsoleProvinceRefusal(const std::string& word)
{
	return ConsoleFailure("There is no province with ID " + word + ".");
}

// The target of "event" and "decision": the player's country, or the second word as a tag or a province number.
struct SConsoleTarget
{
	// Starts as the player's country and is replaced by the lookup of the second word when there
	// is one.
	CCountryTag tag;
	// Zero means that no province number was given.
	int province = 0;
	// Set when a nonzero number matches no province. "-3" sets it as well, because the province
	// lookup accepts positive numbers only.
	bool badProvince = false;

	explicit SConsoleTarget(const CConsoleHandlers::Words& words) : tag(CConsoleHandlers::GetPlayerTag())
	{
		if (words.size() < 2)
			return;
		// The same word is read both as a tag and as a number; which reading counts is settled
		// later by IsInvalid and FillScope.
		tag = CountryDatabase::GetInstance()->FindTag(words[1]);
		province = StringToInt(words[1]);
		badProvince = province != 0 && CConsoleHandlers::FindTypedProvince(words[1]) == nullptr;
	}

	// A target needs a real country or a province number. Index 0 and the tag "XXX" both stand for
	// no country.
	bool IsInvalid() const { return (tag.GetIndex() == 0 || tag.GetText() == "XXX") && province == 0; }

	// A province scope takes the province, else the capital of the target country.
	void FillScope(CScriptScope& scope, bool provinceScope) const
	{
		if (!provinceScope)
		{
			scope.SetCountry(tag);
			return;
		}
		const CCountry* country = tag.GetCountry();
		// A typed province wins. Otherwise the capital is used, and 0 when the tag has no country.
		scope.SetProvinceId(province != 0 ? province : (country != nullptr ? country->GetCapital() : 0));
	}
};

// The usage line and description of a command, as the help prints them.
std::string ConsoleUsageOf(const std::string& name)
{
	// Searches the whole command table by main name, so an alias finds nothing and returns an
	// empty text.
	for (std::size_t index = 0; index < GetConsoleCommandCount(); ++index)
	{
		const CConsoleCommand* command = GetConsoleCommand(index);
		if (command->name == name)
			return FormatConsoleUsage(*command) + "\n - " + command->description;
	}
	return std::string();
}

// Shared by the commands that set and clear a flag: it checks for a name, applies the given change
// to the global flags and returns the given reply. Words after the first are ignored.
CConsoleResult ConsoleFlagCommand(const CConsoleHandlers::Words& words, void (*change)(CFlags&, const std::string&), const char* reply)
{
	if (words.empty())
		return ConsoleFailure("No flag specified.");
	change(CGameState::GetInstance()->GetGlobalFlags(), words[0]);
	return ConsoleSuccess(reply);
}
}

CIdler* CConsoleHandlers::GetState()
{
	// Gives null when the current idler is of another type, so callers must test the result, as
	// Tag does.
	return dynamic_cast<CIdler*>(CGameState::GetInstance()->GetIdler());
}

const CCountryTag& CConsoleHandlers::GetPlayerTag()
{
	return CGameState::GetInstance()->GetPlayerTag();
}

bool CConsoleHandlers::FindValidTag(const std::string& word, CCountryTag& tag)
{
	// The tag is overwritten even when the lookup fails, so callers may use it only after a true
	// result.
	tag = CountryDatabase::GetInstance()->FindTag(word);
	return tag.GetIndex() != 0 && tag.GetText() != "XXX";
}

CProvince* CConsoleHandlers::FindTypedProvince(const std::string& word)
{
	const int id = StringToInt(word);
	// Zero and negative numbers are turned away before the game state is asked.
	return id > 0 ? CGameState::GetInstance()->FindProvince(id) : nullptr;
}

CConsoleResult CConsoleHandlers::OnAction(const Words& words)
{
	// Needs exactly one word, the name of the action; the action fires with the player's country
	// as its scope.
	if (words.size() != 1)
		return ConsoleFailure("Invalid arguments count.");
	CScriptScope scope(0);
	scope.SetCountry(GetPlayerTag());
	COnActionDatabase::GetInstance()->Fire(words[0], scope);
	return ConsoleSuccess("Performed event.");
}

CConsoleResult CConsoleHandlers::TestCombat(const Words& words)
{
	(void)words;
	// The run's lines go to the logs; the reply stays empty.
	if (!RunCombatStatistics())
		return ConsoleFailure("The combat statistics run could not start; the logs say why.");
	return ConsoleSuccess(std::string());
}

CConsoleResult CConsoleHandlers::Annex(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Too few arguments");
	CCountryTag tag;
	CCountry* player = ConsolePlayerCountry();
	// A bad tag and a missing player country share one reply. Both are tested before the player's
	// country is used.
	if (!FindValidTag(words[0], tag) || player == nullptr)
		return ConsoleFailure("bad country tag");
	player->Annex(tag);
	return ConsoleSuccess("Annexed " + tag.GetName());
}

// Runs an event by number on the chosen target. The trigger is only described in the reply and
// does not decide whether the event runs.
CConsoleResult CConsoleHandlers::Event(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify event id");
	const SConsoleTarget target(words);
	const int id = StringToInt(words[0]);
	CEvent* event = CEvent::Find(id);
	if (event == nullptr)
		return ConsoleFailure("There is no event with ID #" + IntToString(id));
	// The province is checked before the tag, so a wrong number is reported as such and not as an
	// invalid tag.
	if (target.badProvince)
		return ConsoleProvinceRefusal(words[1]);
	if (target.IsInvalid())
		return ConsoleFailure("Target tag is invalid.");
	CScriptScope scope(0);
	// The event's own kind decides whether the scope is filled with a province or with a country.
	target.FillScope(scope, CEventManager::GetInstance()->IsProvinceEvent(*event));
	// The trigger text is taken before the event's effects run, so it describes the state the
	// event met.
	const std::string reply = event->DescribeTrigger(scope) + "Executed #" + IntToString(id);
	// The window depends on there being an idler; the immediate effects below run either way.
	if (CIdlerServices* state = CGameState::GetInstance()->GetIdler())
		state->AddEventWindow(std::make_unique<CEventWindow>(*event, scope, state->GetClockSeconds()));
	event->ExecuteImmediate(scope);
	return ConsoleSuccess(reply);
}

CConsoleResult CConsoleHandlers::Decision(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify a decision tag.");
	const SConsoleTarget target(words);
	const CDecisionDatabase* decisions = CDecisionDatabase::GetInstance();
	// Country decisions are searched first, so a name found there is run on a country. Only a name
	// found by the second search gets a province scope.
	CDecision* decision = decisions->GetCountryDecision(words[0]);
	const bool provinceDecision = decision == nullptr;
	if (decision == nullptr)
		decision = decisions->GetDecision(words[0]);
	if (decision == nullptr)
		return ConsoleFailure("No decision found with the tag " + words[0]);
	if (target.badProvince)
		return ConsoleProvinceRefusal(words[1]);
	if (target.IsInvalid())
		return ConsoleFailure("Target tag is invalid.");
	CScriptScope scope(0);
	target.FillScope(scope, provinceDecision);
	decision->Execute(scope);
	return ConsoleSuccess("Executed decision: " + words[0]);
}

CConsoleResult CConsoleHandlers::Tag(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify the country tag");
	CCountryTag tag;
	const CCountry* country = FindValidTag(words[0], tag) ? tag.GetCountry() : nullptr;
	// A country that exists in the database but holds no cities cannot be played, so it is refused
	// like an unknown tag.
	if (country == nullptr || country->GetNumCities() <= 0)
		return ConsoleFailure("No such country exists.");
	CSession* session = GetState() != nullptr ? GetState()->GetSession() : nullptr;
	if (session == nullptr)
		return ConsoleFailure("No game session to switch in.");
	// The switch is posted to the session with the new tag, the present one and this machine's id.
	// The reply is given once the command is posted.
	session->PostCommand(new CSetControllerCommand(tag, GetPlayerTag(), session->GetOwnMachineId()));
	return ConsoleSuccess("Now Playing - " + tag.GetName());
}

CConsoleResult CConsoleHandlers::Own(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify a province ID.");
	CCountryTag owner = GetPlayerTag();
	// The owner starts as the player's country. A second word replaces it, and a bad one ends the
	// command before the province is touched.
	if (words.size() > 1 && !FindValidTag(words[1], owner))
		return ConsoleFailure("Invalid owner: " + words[1]);
	// Text that gives no positive number asks for an ID, while a positive number without a
	// province gets the refusal below.
	if (StringToInt(words[0]) <= 0)
		return ConsoleFailure("Please specify a province ID.");
	CProvince* province = FindTypedProvince(words[0]);
	if (province == nullptr)
		return ConsoleProvinceRefusal(words[0]);
	const CDate& today = CGameState::GetInstance()->GetDate();
	province->SetOwner(owner, today, false, false, true);
	// The controller is set along with the owner, so the new owner also holds the province.
	province->SetController(owner, today, false);
	return ConsoleSuccess(province->GetName() + " is now owned by " + owner.GetName());
}

CConsoleResult CConsoleHandlers::Control(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify a province ID.");
	CProvince* province = FindTypedProvince(words[0]);
	if (province == nullptr)
		return ConsoleProvinceRefusal(words[0]);
	// Changes the controller alone; the owner stays as it was.
	province->SetController(GetPlayerTag(), CGameState::GetInstance()->GetDate(), false);
	return ConsoleSuccess(province->GetName() + " is now controlled by " + GetPlayerTag().GetName());
}

CConsoleResult CConsoleHandlers::Die(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify a country tag.");
	CCountryTag tag;
	CCountry* country = FindValidTag(words[0], tag) ? tag.GetCountry() : nullptr;
	if (country == nullptr)
		return ConsoleFailure("Invalid country tag.");
	// The ruler's death: the heir, drawn at random, takes the throne with the news of a succession.
	country->SetMonarch(nullptr, true);
	return ConsoleSuccess("The monarch of " + tag.GetName() + " is dead.");
}

CConsoleResult CConsoleHandlers::Government(const Words& words)
{
	// Both words are required: the country first, then the government. Either being unknown leaves
	// the country unchanged.
	if (words.size() != 2)
		return ConsoleFailure("Too few arguments.");
	CCountryTag tag;
	CCountry* country = FindValidTag(words[0], tag) ? tag.GetCountry() : nullptr;
	if (country == nullptr)
		return ConsoleFailure("Invalid country tag.");
	const CGovernment* government = GovernmentDatabase::GetInstance()->GetGovernment(words[1]);
	if (government == nullptr)
		return ConsoleFailure("Invalid government type.");
	country->SetGovernment(government, true);
	return ConsoleSuccess("New government set.");
}

CConsoleResult CConsoleHandlers::SetGlobalFlag(const Words& words)
{
	// A flag needs a name: an empty word (two blanks between words) sets nothing, so the command answers its usage.
	if (!words.empty() && words[0].empty())
		return ConsoleFailure(ConsoleUsageOf("set_global_flag"));
	// The lambda captures nothing, which lets it pass as a plain function pointer; it therefore
	// fetches the date itself. A call without words ends in the shared "No flag specified." reply.
	return ConsoleFlagCommand(
		words, [](CFlags& flags, const std::string& name) { flags.SetFlag(name, CGameState::GetInstance()->GetDate()); }, "Flag set.");
}

CConsoleResult CConsoleHandlers::ClearGlobalFlag(const Words& words)
{
	return ConsoleFlagCommand(words, [](CFlags& flags, const std::string& name) { flags.ClearFlag(name); }, "Flag Cleared.");
}

CConsoleResult CConsoleHandlers::HasGlobalFlag(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("No flag specified.");
	// The command succeeds whether or not the flag is set; the answer is in the text alone.
	const bool set = CGameState::GetInstance()->GetGlobalFlags().HasFlag(words[0]);
	return ConsoleSuccess("Flag " + words[0] + (set ? " is set." : " is NOT set."));
}

CConsoleResult CConsoleHandlers::ViewAI(const Words& words)
{
	(void)words;
	CGameState::GetInstance()->SetAIView(true);
	return ConsoleSuccess("AI view enabled.");
}

CConsoleResult CConsoleHandlers::View(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify a country tag.");
	CCountryTag tag;
	const CCountry* country = FindValidTag(words[0], tag) ? tag.GetCountry() : nullptr;
	if (country == nullptr)
		return ConsoleFailure("Invalid country tag.");
	// A country without an AI controller has no king to ask, so the null is carried on to the
	// check below.
	const CAIKing* king = country->GetAIController() != nullptr ? country->GetAIController()->GetCountryKing() : nullptr;
	if (king == nullptr)
		return ConsoleFailure("Country has no AI.");
	std::string text = "Spendable: " + FloatToStringN(king->GetSpendableMoney(), 3) + "\nSavings: " +
		FloatToStringN(king->GetReservedMoney(), 3) + "\nTargets:\n";
	// Writes one line per war target; the cast drops the fraction, so a score of 12.7 is shown as
	// 12.
	for (const CAIKing::SWarTarget& target : king->GetWarTargets())
		text += target.country.GetName() + ": " + IntToString(static_cast<int>(target.score)) + "\n";
	return ConsoleSuccess(text);
}

CConsoleResult CConsoleHandlers::Cash(const Words& words)
{
	(void)words;
	// Without a player country nothing is added and the reply is the same; the prestige, diplomat
	// and idea commands follow this pattern.
	if (CCountry* player = ConsolePlayerCountry())
		player->AddIncome(0, CONSOLE_CASH);
	return ConsoleSuccess("Cash Added!");
}

CConsoleResult CConsoleHandlers::Prestige(const Words& words)
{
	(void)words;
	if (CCountry* player = ConsolePlayerCountry())
		player->AddPrestige(CONSOLE_PRESTIGE);
	return ConsoleSuccess("Prestige added!");
}

CConsoleResult CConsoleHandlers::Diplomat(const Words& words)
{
	(void)words;
	if (CCountry* player = ConsolePlayerCountry())
		player->AddEnvoys(0, CONSOLE_DIPLOMATS);
	return ConsoleSuccess("Diplomats added!");
}

CConsoleResult CConsoleHandlers::InstaBuild(const Words& words)
{
	(void)words;
	// The switch is static, shared by the whole program, and is read again for the reply so the
	// text gives the new state.
	CIdler::SetBuildingInstantlyEnabled(!CIdler::IsBuildingInstantlyEnabled());
	return ConsoleSuccess(CIdler::IsBuildingInstantlyEnabled() ? "Building instantly" : "Building normally");
}

CConsoleResult CConsoleHandlers::Revolt(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Please specify rebel type and province ID.");
	// With one word, that word is the province and the rebel type is picked to suit it. With two,
	// the type comes first and the province second.
	const std::string& provinceWord = words.size() == 1 ? words[0] : words[1];
	CProvince* province = FindTypedProvince(provinceWord);
	if (province == nullptr)
		return ConsoleProvinceRefusal(provinceWord);
	const CRebelTypeDatabase* types = CRebelTypeDatabase::GetInstance();
	const CRebelType* type = words.size() == 1 ? types->PickRebelType(*province) : types->GetRebelType(words[0]);
	if (type == nullptr)
		return ConsoleFailure("Unknown rebel type");
	// Size is half the base tax plus the manpower, at least 1: tax 4 and manpower 3 give 2 + 3 =
	// 5, while a province with neither still gets 1.
	const int size = std::max(1, (province->GetBaseTax() / CFixedPoint(2) + province->GetManpower()).GetWhole());
	CGameState::GetInstance()->CreateRebelFaction(*province, *type, size);
	return ConsoleSuccess("Revolt created.");
}

CConsoleResult CConsoleHandlers::MoreHumans(const Words& words)
{
	if (words.size() != 1)
		return ConsoleFailure("Please specify the amount of humans");
	const int count = StringToInt(words[0]);
	// A count of 2 adds players "0" and "1" with machine ids 10 and 11. Zero or a negative count
	// adds nobody.
	for (int human = 0; human < count; ++human)
		CGameState::GetInstance()->AddPlayer(CPlayerInfo(IntToString(human), human + CONSOLE_FIRST_HUMAN_MACHINE));
	return ConsoleSuccess("Humans added");
}

CConsoleResult CConsoleHandlers::Idea(const Words& words)
{
	(void)words;
	// Reads the present points and writes back the sum, so repeated calls add up.
	if (CCountry* player = ConsolePlayerCountry())
		player->SetIdeaPoints(player->GetIdeaPoints() + CONSOLE_IDEA_POINTS);
	return ConsoleSuccess("Idea Points Added!");
}

CConsoleResult CConsoleHandlers::DebugEvents(const Words& words)
{
	(void)words;
	CEventManager* events = CEventManager::GetInstance();
	// Each call flips the counting, and the reply reads the state after the flip.
	events->SetCounting(!events->IsCounting());
	return ConsoleSuccess(events->IsCounting() ? "Counting events." : "Stopped counting events.");
}

CConsoleResult CConsoleHandlers::DumpEvents(const Words& words)
{
	(void)words;
	CLog("console", __LINE__, LOG_GAME) << "The following events have fired:";
	for (const auto& [id, count] : CEventManager::GetInstance()->GetFiredCounts())
	{
		// Events with a zero count are left out of the log.
		if (count > 0)
			CLog("console", __LINE__, LOG_GAME) << id << " : " << count;
	}
	return ConsoleSuccess("Dumped events");
}

CConsoleResult CConsoleHandlers::WriteProvinceConnections(const Words& words)
{
	if (!words.empty())
		return ConsoleFailure("Invalid number of arguments.");
	// The writer lives inside the try block, so it is destroyed before the success reply. A file
	// exception while opening or writing becomes a failure reply with its text and does not leave
	// the command.
	try
	{
		CScriptWriter writer(new CVfsFile(CONSOLE_CONNECTIONS_FILE, FILE_TEXT, true, "wb"), true);
		CCityConnectionDatabase::GetInstance()->WriteMembers(writer);
	}
	catch (const CFileException& exception)
	{
		return ConsoleFailure("Could not write " + std::string(CONSOLE_CONNECTIONS_FILE) + ": " + exception.GetText());
	}
	return ConsoleSuccess(std::string("Wrote ") + CONSOLE_CONNECTIONS_FILE);
}

CConsoleResult CConsoleHandlers::TestRetreat(const Words& words)
{
	if (words.empty())
		return ConsoleFailure("Invalid argument, you need to enter the id of the province you want to retreat from");
	const CProvince* province = FindTypedProvince(words[0]);
	if (province == nullptr)
		return ConsoleProvinceRefusal(words[0]);
	// An empty province is refused, so a successful reply has at least one unit to report on.
	if (province->GetUnits().IsEmpty())
		return ConsoleFailure("No units in province");
	std::string text;
	for (const CUnit* unit : province->GetUnits())
	{
		text += "\nTesting retreat for: (" + unit->GetCountry().GetText() + ")" + unit->GetName();
		// Only asks each unit where it would retreat to; the units are read as constants and none
		// is moved. Each result line starts with a line break, so the reply opens with one.
		if (const CProvince* target = unit->FindRetreatProvince(false))
			text += "\nRetreat success! best retreat target is (" + IntToString(target->GetId()) + ")" + target->GetName();
		else
			text += "\nRetreat failed, could not find a province to retreat to";
	}
	return ConsoleSuccess(text);
}
