/*
 * Builds one default-constructed object of each command class listed here and hands it to the
 * command registry. The commands shown set their keyword in the default constructor, so a
 * prototype can be filed before it has any data. The values a prototype starts with are mere
 * defaults: the members of a command that arrives as script are set afterwards by its ReadMember.
 * A new command class needs its include above and its line in the function below.
 */
#include "gamestate/GameCommands.h"

#include "chat/ChatMessageCommand.h"
#include "chat/WriteToChatBufferCommand.h"
#include "country/BuildUnitCommand.h"
#include "country/CancelLoanCommand.h"
#include "country/CancelUnitCommand.h"
#include "country/ChangeIdeaCommand.h"
#include "country/ChangeProvinceCapitalNameCommand.h"
#include "country/ChangeProvinceNameCommand.h"
#include "country/ConquerCommand.h"
#include "country/ConstructBuildingCommand.h"
#include "country/CreateCoalitionCommand.h"
#include "country/CreateUnitCommand.h"
#include "country/CreateVassalCommand.h"
#include "country/DestroyBuildingCommand.h"
#include "country/ExtendLoanCommand.h"
#include "country/GoBankruptCommand.h"
#include "country/PayLoanCommand.h"
#include "country/SetRallyPointCommand.h"
#include "country/TakeBankLoanCommand.h"
#include "effects/ExecuteDecisionCommand.h"
#include "effects/SelectEventOptionCommand.h"
#include "diplomacy/DiplomaticActionCommand.h"
#include "gamestate/AITakeControlCommand.h"
#include "gamestate/AddPlayerCommand.h"
#include "gamestate/ClearAllControllersCommand.h"
#include "gamestate/ClearBookmarkCommand.h"
#include "gamestate/ClientPingCommand.h"
#include "gamestate/DailyTickCommand.h"
#include "gamestate/DecreaseGameSpeedCommand.h"
#include "gamestate/DoAutosaveCommand.h"
#include "gamestate/IncreaseGameSpeedCommand.h"
#include "gamestate/PauseGameCommand.h"
#include "gamestate/PlayerConnectedCommand.h"
#include "gamestate/QuitCommand.h"
#include "gamestate/ResetGameCommand.h"
#include "gamestate/SelectBookmarkCommand.h"
#include "gamestate/SetControllerCommand.h"
#include "gamestate/SetGameplayOptionsCommand.h"
#include "gamestate/SetHistoricalDateCommand.h"
#include "gamestate/SetRandomCommand.h"
#include "gamestate/StartGameCommand.h"
#include "network/CommandRegistry.h"

// Each prototype is created with new and its pointer handed over; nothing here keeps or deletes
// it, so this function must not use one again after its registration. It looks at no game state,
// and the default constructors of the tick, speed and autosave commands touch none either, so no
// game has to exist for those.
void RegisterGameCommands()
{
	// The clock and its pace.
	RegisterCommandPrototype(new CDailyTickCommand());
	RegisterCommandPrototype(new CIncreaseGameSpeedCommand());
	RegisterCommandPrototype(new CDecreaseGameSpeedCommand());
	RegisterCommandPrototype(new CPauseGameCommand());
	// CGameState::PostClientPing sends this one with the current hour and the machine's id, once
	// for each tick that brings a checksum list.
	RegisterCommandPrototype(new CClientPingCommand());
	// Players, controllers and the random stream.
	RegisterCommandPrototype(new CSetControllerCommand());
	RegisterCommandPrototype(new CClearAllControllersCommand());
	RegisterCommandPrototype(new CAddPlayerCommand());
	RegisterCommandPrototype(new CPlayerConnectedCommand());
	RegisterCommandPrototype(new CAITakeControlCommand());
	RegisterCommandPrototype(new CSetRandomCommand());
	// Setting the game up, starting it and saving it.
	RegisterCommandPrototype(new CSelectBookmarkCommand());
	RegisterCommandPrototype(new CClearBookmarkCommand());
	RegisterCommandPrototype(new CSetHistoricalDateCommand());
	RegisterCommandPrototype(new CSetGameplayOptionsCommand());
	RegisterCommandPrototype(new CResetGameCommand());
	RegisterCommandPrototype(new CStartGameCommand());
	RegisterCommandPrototype(new CQuitCommand());
	// The prototype has start clear, so a message without "start" would withdraw a request instead
	// of making one.
	RegisterCommandPrototype(new CDoAutosaveCommand());
	// Country and province actions.
	RegisterCommandPrototype(new CBuildUnitCommand());
	RegisterCommandPrototype(new CCancelUnitCommand());
	RegisterCommandPrototype(new CCreateUnitCommand());
	RegisterCommandPrototype(new CConstructBuildingCommand());
	RegisterCommandPrototype(new CDestroyBuildingCommand());
	// Loans.
	RegisterCommandPrototype(new CTakeBankLoanCommand());
	RegisterCommandPrototype(new CGoBankruptCommand());
	RegisterCommandPrototype(new CCancelLoanCommand());
	RegisterCommandPrototype(new CExtendLoanCommand());
	RegisterCommandPrototype(new CPayLoanCommand());
	// Province names, ideas, rally points, conquests, vassals and coalitions.
	RegisterCommandPrototype(new CChangeProvinceNameCommand());
	RegisterCommandPrototype(new CChangeProvinceCapitalNameCommand());
	RegisterCommandPrototype(new CChangeIdeaCommand());
	RegisterCommandPrototype(new CSetRallyPointCommand());
	RegisterCommandPrototype(new CConquerCommand());
	RegisterCommandPrototype(new CCreateVassalCommand());
	RegisterCommandPrototype(new CCreateCoalitionCommand());
	// Choices of events and decisions.
	RegisterCommandPrototype(new CExecuteDecisionCommand());
	RegisterCommandPrototype(new CSelectEventOptionCommand());
	// Diplomacy.
	RegisterCommandPrototype(new CDiplomaticActionCommand());
	// Chat.
	RegisterCommandPrototype(new CChatMessageCommand());
	// This group and the ones above are for the reader only; the registry receives every prototype
	// through the same call.
	RegisterCommandPrototype(new CWriteToChatBufferCommand());
}
