/*
 * Remembers the most recently constructed handler; destroying an older one leaves the newer one in
 * place.
 */
#include "network/LargeFileHandler.h"

namespace
{
	CLargeFileHandler* g_Handler = nullptr;
}

CLargeFileHandler::CLargeFileHandler()
	: CId(HANDLER_ID)
{
	g_Handler = this;
}

CLargeFileHandler::~CLargeFileHandler()
{
	if (g_Handler == this)
		g_Handler = nullptr;
}

CLargeFileHandler* GetLargeFileHandler()
{
	return g_Handler;
}
