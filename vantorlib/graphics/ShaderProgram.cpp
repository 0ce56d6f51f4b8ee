/*
 * Gives each vertex input the name shaders read it by; a name is found by its position, so order
 * matters.
 */
#include "graphics/ShaderProgram.h"

const char* const CShaderProgram::INPUT_NAMES[INPUT_COUNT] = {"vantor_Position", "vantor_BlendWeight", "vantor_BlendIndices", "vantor_Normal",
	"vantor_PointSize", "vantor_Color0", "vantor_Color1", "vantor_Tangent", "vantor_TexCoord0", "vantor_TexCoord1", "vantor_TexCoord2",
	"vantor_TexCoord3", "vantor_TexCoord4", "vantor_TexCoord5", "vantor_TexCoord6", "vantor_TexCoord7"};
