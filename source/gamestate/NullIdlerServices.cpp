/*
 * Stands in for the interface by sending popups, as title and description, and log messages to the
 * game log.
 */
#include "gamestate/NullIdlerServices.h"

#include "core/Log.h"

void CNullIdlerServices::AddInfoPopup(const std::string& title, const std::string& description)
{
	CLog("gamestate", __LINE__, LOG_GAME) << title << ": " << description << std::endl;
}

bool CNullIdlerServices::AddLogMessage(const std::string& text)
{
	CLog("gamestate", __LINE__, LOG_GAME) << text << std::endl;
	return true;
}
