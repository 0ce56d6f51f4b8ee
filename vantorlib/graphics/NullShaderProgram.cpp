/*
 * Numbers uniform names from 0 in order of first request.
 */
#include "graphics/NullShaderProgram.h"

int CNullShaderProgram::GetUniform(const std::string& name)
{
	// emplace keeps an existing entry, so a repeated name gets its first handle again.
	return m_Uniforms.emplace(name, static_cast<int>(m_Uniforms.size())).first->second;
}
