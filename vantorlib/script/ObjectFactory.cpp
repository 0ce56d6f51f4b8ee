/*
 * The default factory makes no object: both calls let the reader report and skip the statement.
 */
#include "script/ObjectFactory.h"

#include "script/ScriptReader.h"

CPersistent* CObjectFactory::CreateFromReader(CScriptReader& reader, int, int)
{
	reader.SkipUnexpected();
	return nullptr;
}

CPersistent* CObjectFactory::Create(CScriptReader& reader, int)
{
	reader.SkipUnexpected();
	return nullptr;
}
