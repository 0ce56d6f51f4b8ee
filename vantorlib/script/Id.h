// The persistent id object that names a game object alike on every machine, so that commands
// from other machines can find it from its pair alone.
#pragma once

#include "core/IdPair.h"
#include "script/Persistent.h"


class CId : public CPersistent
{
public:
	CId();
	explicit CId(const CIdPair& pair);
	// A copy holds the same pair but is not registered.
	CId(const CId& other);
	CId& operator=(const CId& other);
	~CId() override;

	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Takes the pair and registers the object; a pair that is taken gets a fresh dynamic one
	// (types below 101 may share it), and the null pair always does.
	virtual void Create(const CIdPair& pair);
	// Takes the next dynamic pair of this machine.
	virtual void NewDynamicId();

	bool IsRegistered() const { return m_Registered; }
	// Removes the object from its map; the registered flag stays as it is.
	bool Unregister();
	const CIdPair& GetPair() const { return m_Pair; }

	// Used by the registry when it forgets every id.
	void ClearRegistered() { m_Registered = false; }

private:
	// Changes the pair, moving the map entry along when the object is registered.
	void TakePair(const CIdPair& pair);
	// Enter or leave the map of the pair held; the caller holds the map lock.
	void EnterMap();
	void LeaveMap();

	CIdPair m_Pair;
	bool m_Registered = false;
};
