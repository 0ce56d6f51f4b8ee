// Process-wide set-up of the component services that sound and music players need; on this platform there is nothing to set up, and the interface stays so that the players need not know.
#pragma once

class CComInitializer
{
public:
	CComInitializer() = default;
	CComInitializer(const CComInitializer&) = delete;
	CComInitializer& operator=(const CComInitializer&) = delete;
};

// Sets the component services up on the calling thread; throws CComInitException on failure.
void InitializeCom();
// The holder takes the initialiser, releasing (and undoing the set-up of) the one it held.
void SetComInitializer(CComInitializer* initializer);
// The held initialiser, or null.
CComInitializer* GetComInitializer();
// Called by each player when it is created: the first one creates the initialiser and sets up.
void EnsureComInitialized();
// True when the last InitializeCom did the set-up itself (and the holder undoes it at exit).
bool IsComInitializedHere();
