// A quad of a fixed size drawn through the first pass of a technique of its own effect file, placed by a world matrix
// on the screen: the picture of the progress bars and the scrolling sprites.
#pragma once

#include <string>

#include "core/Matrix.h"

class CGraphics;
class CShaderEffect;

class CEffectQuad
{
public:
	// One corner: position and texture coordinate.
	struct SVertex
	{
		float x, y, z, u, v;
	};

	// The log name and the kind of picture ("Progress bar") name the quad's type in its error lines.
	CEffectQuad(const char* logName, const char* kind) : m_LogName(logName), m_Kind(kind) {}

	// Loads the effect file under its own name as the key; a file that does not open is logged.
	void LoadEffect(CGraphics& graphics, const std::string& file, const std::string& typeName);
	// The corners (0, 0), (0, h), (w, 0) and (w, h) of a strip, the texture's u axis along x when horizontal, else
	// along y, reaching the extents.
	void Build(int width, int height, float uExtent, float vExtent, bool horizontal);
	// The loaded effect; null when there is none, which is logged once.
	CShaderEffect* GetEffect(CGraphics& graphics, const std::string& typeName);
	// Sets "WorldViewProjectionMatrix" to the world matrix on the screen's orthographic projection and draws the
	// strip through the first pass of the effect's current technique.
	void Draw(CGraphics& graphics, CShaderEffect& effect, const SMatrix& world) const;

	const SVertex* GetVertices() const { return m_Vertices; }

private:
	const char* m_LogName;
	const char* m_Kind;
	std::string m_EffectFile;
	int m_EffectIndex = 0;
	SVertex m_Vertices[4] = {};
	bool m_MissingReported = false;
};
