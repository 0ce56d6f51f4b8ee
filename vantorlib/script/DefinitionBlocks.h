// Reads a block whose statements each define one named object (sprite types, fonts, lights) into a
// string-keyed hash table.
#pragma once

#include "core/HashTable.h"
#include "script/ObjectFactory.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"

// The reader stands after the block's "{". The factory creates one object per statement, which
// reads its own block and is filed under its name (the key rule says where the name is); the
// table does not own the objects. True when the block's "}" ended the loop, false at the end of
// the input.
template<class T, class KeyRule>
bool ReadDefinitions(CScriptReader& reader, CHashTable<T, KeyRule>& table, CObjectFactory& factory)
{
	CLexer& lexer = reader.GetLexer();
	while (lexer.Peek() && lexer.GetToken().type != TOKEN_CLOSE_BRACE)
	{
		if (!reader.ReadStatement())
			break;
		CPersistent* object = factory.Create(reader, reader.GetKey().type);
		if (!object)
			continue;
		reader.ReadObject(*object);
		if (T* definition = dynamic_cast<T*>(object))
			table.Insert(definition);
		else
			delete object;
	}
	return lexer.Next();
}
