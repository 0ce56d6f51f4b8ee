/*
 * Holds the one installed system in a function-local static, built on first use.
 */
#include "graphics/RenderSystem.h"

#include "graphics/NullRenderSystem.h"

namespace
{
	std::unique_ptr<CRenderSystem>& InstalledSystem()
	{
		static std::unique_ptr<CRenderSystem> system;
		return system;
	}
}

CRenderSystem* GetRenderSystem()
{
	std::unique_ptr<CRenderSystem>& system = InstalledSystem();
	// After a destroy or a null install, the next call lands here and makes a null system again.
	if (!system)
		system = std::make_unique<CNullRenderSystem>();
	return system.get();
}

void SetRenderSystem(CRenderSystem* system)
{
	InstalledSystem().reset(system);
}

void DestroyRenderSystem()
{
	InstalledSystem().reset();
}
