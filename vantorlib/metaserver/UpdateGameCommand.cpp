#include "metaserver/UpdateGameCommand.h"

#include "core/Log.h"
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
	CLog("metaservercommands", __LINE__, LOG_METASERVER) << "Storing update." << std::endl;
	if (GetSavedGame() == nullptr)
		return;
	try
	{
		CMetaserverDatabase& database = CMetaserverDatabase::GetInstalled();
		if (IsOwnGame(database, "update"))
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
