// ServicesContent: the objects of the ad and online services that live across
// scenes from boot (created in the first scene).
#pragma once

// The ad manager with the second network and the app-open timer, the ad
// loading cover and the no-video screen, and the no-internet panel. Once.
void BuildServiceObjects();

// Remote configuration and analytics, the second analytics service,
// game-services sign-in, the social SDK and the notification permissions.
// Once; they start their timed steps from their first frame.
void BuildOnlineServiceObjects();
