#pragma once
// The app's one snowfall, made on first use from the app context's runtime and screen frame and
// kept in the context's snowfall slot for later visits. Event thread only.

namespace app {

class AppContext;
class snowClass;

/// The context's snowfall, made (and its sheet loaded) when first asked for.
snowClass& loadSnowClass(AppContext& context);

}  // namespace app
