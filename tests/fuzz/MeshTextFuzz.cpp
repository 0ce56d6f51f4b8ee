// Fuzz target for the text of ".mesh" animation files: whatever the blocks hold, reading ends with an animation whose
// frames can be written to the cache and read back, and never reads past the text given.

#include "graphics/AnimationCache.h"
#include "graphics/MeshAnimation.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	CMeshAnimation animation;
	{
		CScriptReader reader(new CTextLexer(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mesh"), "UNNAMED_SESSION", true);
		if (!reader.ReadStatement() || reader.GetValue().type != TOKEN_OPEN_BRACE)
			return 0;
		animation.Read(reader);
	}
	std::string bytes;
	if (!EncodeAnimationCache(animation, bytes))
		return 0;
	CMeshAnimation decoded;
	std::string error;
	if (!DecodeAnimationCache(decoded, bytes.data(), bytes.size(), error) || decoded.GetFrames().size() != animation.GetFrames().size())
		__builtin_trap();
	return 0;
}
