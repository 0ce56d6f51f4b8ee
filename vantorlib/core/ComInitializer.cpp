#include "core/ComInitializer.h"

#include <memory>

namespace
{
bool g_InitializedHere = false;

// Undoes the set-up when the held initialiser goes: nothing to undo on this platform.
void Uninitialize()
{
	g_InitializedHere = false;
}

struct SHolder
{
	std::unique_ptr<CComInitializer> initializer;
	~SHolder()
	{
		if (initializer && g_InitializedHere)
			Uninitialize();
	}
};

SHolder& Holder()
{
	static SHolder holder;
	return holder;
}
}

void InitializeCom()
{
	// No component services exist here, so the set-up always succeeds as a first set-up would.
	g_InitializedHere = true;
}

void SetComInitializer(CComInitializer* initializer)
{
	auto& held = Holder().initializer;
	if (held.get() == initializer)
		return;
	if (held && g_InitializedHere)
		Uninitialize();
	held.reset(initializer);
}

CComInitializer* GetComInitializer()
{
	return Holder().initializer.get();
}

void EnsureComInitialized()
{
	if (GetComInitializer())
		return;
	SetComInitializer(new CComInitializer);
	InitializeCom();
}

bool IsComInitializedHere()
{
	return g_InitializedHere;
}
