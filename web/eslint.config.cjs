// The JavaScript linter's rules, for the page, its build scripts, the
// module's side of the console's ends, its tests and the benchmarks: the recommended set, and a few of our own. A CommonJS
// file, so that its packages are found by NODE_PATH in the build folder
// (build/web/npm), where the web build installs them; its paths are from
// the project's folder.
const js = require('@eslint/js');
const globals = require('globals');

const ours = {
  eqeqeq: 'error',
  'no-var': 'error',
  'prefer-const': 'error',
  'no-unused-vars': ['error', { args: 'after-used', caughtErrors: 'none' }],
};

module.exports = [
  { basePath: '..' },
  js.configs.recommended,
  { rules: ours },
  { files: ['web/**/*.cjs'], languageOptions: { sourceType: 'commonjs', globals: globals.node } },
  // The page's modules, in the browser.
  { files: ['web/**/*.js'], languageOptions: { sourceType: 'module', globals: globals.browser } },
  // The workers.
  {
    files: ['web/program/session_worker.js', 'web/offline/service_worker.js'],
    languageOptions: { sourceType: 'script', globals: { ...globals.worker, ...globals.serviceworker } },
  },
  // The module's own ends, run inside the compiled program's loader.
  {
    files: ['console/console_ends_web.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        ...globals.browser,
        ...globals.node,
        Module: 'writable',
        HEAPU8: 'readonly',
        ENV: 'readonly',
        Asyncify: 'readonly',
        exit: 'readonly',
        ExitStatus: 'readonly',
        err: 'readonly',
        UTF8ToString: 'readonly',
      },
    },
  },
  // What runs under node: the build's scripts, the tests, the benchmarks.
  {
    files: ['web/build/*.js', 'tests/web/**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
  { files: ['tests/web/**/*.js', 'bench/**/*.js'], languageOptions: { sourceType: 'commonjs', globals: globals.node } },
  // Functions that the tests hand to the browser run there.
  { files: ['tests/web/**/*.js', 'bench/**/*.js'], languageOptions: { globals: globals.browser } },
];
