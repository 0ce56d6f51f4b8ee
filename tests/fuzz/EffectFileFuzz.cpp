// Fuzz target for ".fx" effect files: whatever the text holds, reading ends with a description or a refusal with its
// reason, and never reads past the text given.

#include "graphics/EffectParser.h"
#include "graphics/EffectSource.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string text(reinterpret_cast<const char*>(data), size);
	CEffectSource source;
	std::string error;
	if (!source.Load("fuzz.fx", text, nullptr, error))
		return 0;
	SEffectDescription description;
	if (!CEffectParser(source).Parse(description, error) && error.empty())
		__builtin_trap();
	return 0;
}
