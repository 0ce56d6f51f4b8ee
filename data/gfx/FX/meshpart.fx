// The parts of the static models of "meshType" drawn by the scene pass: the material's colours over its texture,
// lit by the scene's first light, with the object's colour (BlendColor) laid over them. Every parameter named here
// is one the engine fills at each draw; tex1 holds the normal map beside the texture, which this effect does not use.

parameters
{
	mat4 WorldMatrix;
	mat4 ViewMatrix;
	mat4 ProjectionMatrix;
	mat4 WorldViewMatrix;
	mat4 WorldViewProjectionMatrix;
	vec4 CameraPosition;
	vec4 LightDirection = vec4(-0.4, -1.0, 0.3, 1.0);
	vec4 LightColor = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 LightAmbient = vec4(0.4, 0.4, 0.4, 1.0);
	float FogStart = 1000.0;
	float FogEnd = 2000.0;
	vec4 HighAmbient;
	vec4 Ambient = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 Diffuse = vec4(1.0, 1.0, 1.0, 1.0);
	vec4 Specular;
	vec4 Emissive;
	float Power = 1.0;
	vec4 BlendColor = vec4(1.0, 1.0, 1.0, 1.0);
	sampler2D tex0 { AddressU = Wrap; AddressV = Wrap; MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
	sampler2D tex1 { MinFilter = Linear; MagFilter = Linear; MipFilter = None; }
}

varyings
{
	vec2 uv;
	vec3 normal;
	float distance;
}

vertex
{
	vec4 Place()
	{
		uv = vantor_TexCoord0.xy;
		normal = normalize((WorldMatrix * vec4(vantor_Normal.xyz, 0.0)).xyz);
		vec4 world = WorldMatrix * vec4(vantor_Position.xyz, 1.0);
		distance = length(world.xyz - CameraPosition.xyz);
		return WorldViewProjectionMatrix * vec4(vantor_Position.xyz, 1.0);
	}
}

fragment
{
	// The material and the object's colour over the texture, before light and fog.
	vec4 Surface()
	{
		return texture(tex0, uv) * Diffuse * BlendColor;
	}

	vec4 Lit()
	{
		vec4 colour = Surface();
		float light = max(dot(normalize(normal), -normalize(LightDirection.xyz)), 0.0);
		vec3 shade = max(LightAmbient.rgb * Ambient.rgb + HighAmbient.rgb, vec3(0.0)) + LightColor.rgb * light + Emissive.rgb;
		float fog = clamp((distance - FogStart) / max(FogEnd - FogStart, 0.001), 0.0, 1.0);
		return vec4(mix(colour.rgb * shade, LightAmbient.rgb, fog), colour.a);
	}

	vec4 Flat()
	{
		return Surface();
	}
}

technique Lit
{
	pass
	{
		vertex = Place;
		fragment = Lit;
		CullMode = None;
	}
}

technique Flat
{
	pass
	{
		vertex = Place;
		fragment = Flat;
		CullMode = None;
	}
}
