/*
 * Keeps the one installed font engine in a function-local static, which GetFontEngine fills with
 * the null engine whenever it is empty.
 */
#include "graphics/FontEngine.h"

#include "graphics/NullFontEngine.h"

namespace
{
	std::unique_ptr<CFontEngine>& InstalledFontEngine()
	{
		static std::unique_ptr<CFontEngine> engine;
		return engine;
	}
}

CFontEngine* GetFontEngine()
{
	std::unique_ptr<CFontEngine>& engine = InstalledFontEngine();
	if (!engine)
		engine = std::make_unique<CNullFontEngine>();
	return engine.get();
}

void SetFontEngine(CFontEngine* engine)
{
	// Pointers taken from GetFontEngine earlier dangle after this.
	InstalledFontEngine().reset(engine);
}
