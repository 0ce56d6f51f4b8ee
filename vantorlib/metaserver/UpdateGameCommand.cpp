/*
 * Replaces the saved game stored for a game of the checked user. A failure of the database, a
 * missing one included, ends here in the log.
 */
#include "metaserver/UpdateGameCommand.h"

#include "metaserver/MetaserverDatabase.h"
#include "script/Keywords.h"

CUpdateGameCommand::CUpdateGameCommand()
	: CLaunchCommand(KEYWORD_UPDATEGAME)
{
}

void CUpdateGameCommand::Execute()
{
	if (!CheckUser())
		return;
	// Without a saved game the database is not asked, and what is stored stays as it was.
	if (GetSavedGame() == nullptr)
		return;
	try
	{
		// Only an update of the user's own game is worth a line.
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		if (!IsOwnGame(database, "update"))
			return;
		LogMetaserverFailure(__LINE__, "Storing update.");
		StoreSavedGame(database, true);
	}
	catch (const CDatabaseException& failure)
	{
		LogMetaserverFailure(__LINE__, "Failed to store game.");
		LogMetaserverFailure(__LINE__, "Executing exception: " + failure.GetText());
	}
}

CCommand* CUpdateGameCommand::Clone(std::string sourceName) const
{
	return CloneLobbyCommand(*this, std::move(sourceName));
}
