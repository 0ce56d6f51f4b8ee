// Creates the child objects of a block by the keyword of their statement.
#pragma once

class CPersistent;
class CScriptReader;

class CObjectFactory
{
public:
	virtual ~CObjectFactory() = default;

	// Reports the key as unexpected and skips its value.
	virtual CPersistent* CreateFromReader(CScriptReader& reader, int first, int second);
	// A new object for the statement's key, or none; the default reports the key and skips its value.
	virtual CPersistent* Create(CScriptReader& reader, int keyword);
};
