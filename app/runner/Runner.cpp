// placeholder until the runner lands
namespace kick { void RunnerPlaceholder() {} }
