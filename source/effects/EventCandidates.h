// The candidate events of every country and province as a saved game holds them ("events"), so that a loaded
// game's pulse checks what the running game's pulse would have checked: "TAG = { ids }" for a country and
// "id = { ids }" for a province, in pulse order; then the choices the firings await, oldest first, each
// "event = { id date scope }".
#pragma once

#include "script/Persistent.h"

class CEventCandidates : public CPersistent
{
public:
	void WriteMembers(CScriptWriter& writer) const override;
	// An unknown country, a province off the map or an id that names no event is dropped.
	void ReadMember(CScriptReader& reader, int keyword) override;
};
