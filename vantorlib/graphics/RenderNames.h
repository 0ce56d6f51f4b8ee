// The names of the render device's values, as logs and test reports print them.
#pragma once

#include <string>

#include "graphics/RenderTypes.h"

const char* GetRenderStateName(ERenderState state);
const char* GetTextureStageStateName(ETextureStageState state);
const char* GetSamplerStateName(ESamplerState state);
const char* GetPrimitiveTypeName(EPrimitiveType type);
const char* GetTransformName(ETransform transform);
// The name of a result code as log lines print it; a code without a name prints as its hexadecimal number.
std::string GetRenderResultName(RenderResult result);
